/*
 * Runs a ThreadNotes build on a worker thread and queues its forest back to the context's thread,
 * where a generation check drops any build that was cancelled or restarted meanwhile.
 */
#include "mainwin/ThreadBuild.h"

#include <QMetaObject>

namespace logven::mainwin {

void ThreadBuild::Start(std::unique_ptr<ThreadNotes> notes, Done done) {
  // Joins any earlier worker first, since assigning a joinable std::thread terminates.
  Cancel();
  busy_ = true;
  stop_ = std::make_unique<engine::StopSource>();
  const std::uint64_t generation = ++generation_;
  worker_ = std::thread([this, notes = std::move(notes), done = std::move(done), stop = stop_->Token(), generation] {
    std::shared_ptr<PostForest> forest = notes->Build(stop);
    QMetaObject::invokeMethod(
        context_,
        [this, forest = std::move(forest), done, generation] {
          if (generation != generation_) return;  // cancelled meanwhile
          // The worker has posted this call, so the join waits at most for its return.
          worker_.join();
          busy_ = false;
          done(forest);
        },
        Qt::QueuedConnection);
  });
}

void ThreadBuild::Cancel() {
  if (worker_.joinable()) {
    stop_->RequestStop();
    worker_.join();
  }
  ++generation_;
  busy_ = false;
}

}  // namespace logven::mainwin
