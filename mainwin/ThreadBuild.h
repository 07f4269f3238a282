#pragma once
// Builds the threads of a search on a thread of its own when the tree is asked for after the search
// (the headers may have to be read from the logs then), and hands them to the window by a queued call,
// so that the window never waits for the logs. A newer build, or the window going, drops an older one.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "engine/StopToken.h"
#include "mainwin/PostForest.h"
#include "mainwin/ThreadNoting.h"

namespace logven::mainwin {

class ThreadBuild {
 public:
  using Done = std::function<void(std::shared_ptr<PostForest>)>;
  // context: the window; done is called on its thread.
  explicit ThreadBuild(QObject* context) : context_(context) {}
  ~ThreadBuild() { Cancel(); }
  ThreadBuild(const ThreadBuild&) = delete;
  ThreadBuild& operator=(const ThreadBuild&) = delete;

  bool busy() const { return busy_; }
  void Start(std::unique_ptr<ThreadNotes> notes, Done done);
  // Stops a build under way; its threads are never handed over.
  void Cancel();

 private:
  QObject* context_;
  std::thread worker_;
  std::unique_ptr<engine::StopSource> stop_;
  std::uint64_t generation_ = 0;
  bool busy_ = false;
};

}  // namespace logven::mainwin
