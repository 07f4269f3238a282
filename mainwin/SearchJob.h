#pragma once
// A search started from the window, run apart from it: the engine works on a thread of its own, and
// what it finds reaches the window by queued signals, in batches while it runs and whole at its end.
// The window's event loop goes on turning meanwhile and never runs inside the search.
#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeywordSearch.h"
#include "engine/MonthSeries.h"
#include "engine/ResultFile.h"
#include "engine/StopToken.h"
#include "engine/ThreadSearch.h"
#include "mainwin/PostForest.h"
#include "mainwin/ReadWatch.h"
#include "mainwin/ThreadNoting.h"

class QThread;

namespace logven::mainwin {

// Summary lines of a run, back to back, with where the post of each begins in the result text
// (engine::kNotAPost for the lines that stand for no post).
struct FoundLines {
  std::string bytes;
  std::vector<std::size_t> ends;
  std::vector<std::uint64_t> postStarts;

  std::size_t size() const { return ends.size(); }
  std::string_view Line(std::size_t i) const {
    const std::size_t from = i ? ends[i - 1] : 0;
    return std::string_view(bytes).substr(from, ends[i] - from);
  }
};

// One run: what it was asked, made by the window; what it left, filled by the run. The window reads
// it again once the job hands it back.
struct SearchRun {
  bool threadTree = false;
  engine::SearchRequest keywords;  // when !threadTree
  engine::ThreadRequest tree;      // when threadTree
  // A keyword run always writes a result: the last one can go while it searches.
  std::optional<engine::OldResultRelease> oldResult;

  ReadWatch reads;  // the run opens its files through it
  engine::SearchOutput out;
  engine::RunOutcome keywordOutcome;
  engine::ThreadOutcome treeOutcome;
  std::size_t entriesDone = 0;  // registered entries the keyword run has finished
  engine::MonthSeries months;   // the reported posts per month of their date
  // The reported posts inside their threads (NIFTY layouts that reported posts): built as the run ends
  // when buildThreads (the tree is on the screen), else what is needed to build them when asked.
  bool buildThreads = false;
  std::shared_ptr<PostForest> threads;
  std::unique_ptr<ThreadNotes> threadNotes;
};

class SearchJob : public QObject {
  Q_OBJECT
 public:
  // How often at most a batch of lines goes to the window while a run finds them.
  static constexpr int kBatchMs = 100;

  explicit SearchJob(QObject* parent = nullptr);
  // Stops a run under way and waits for its thread.
  ~SearchJob() override;

  // Starts the run on a thread of its own; the job must be idle.
  void Start(std::unique_ptr<SearchRun> run);
  bool Running() const { return thread_ != nullptr; }
  // Asks the run to stop at its next file boundary; a thread-tree run goes on to its end.
  void RequestStop();

 signals:
  // Lines the run found since the last batch (sent from the run's thread).
  void linesFound(std::shared_ptr<const mainwin::FoundLines> lines);
  // The run ended: the job is idle again and hands the run back.
  void finished(std::shared_ptr<mainwin::SearchRun> run);

 private:
  void Work(SearchRun& run, engine::StopToken stop);  // on the run's thread
  void ThreadEnded();

  std::shared_ptr<SearchRun> run_;
  std::unique_ptr<engine::StopSource> stop_;
  QThread* thread_ = nullptr;
};

}  // namespace logven::mainwin

Q_DECLARE_METATYPE(std::shared_ptr<const logven::mainwin::FoundLines>)
Q_DECLARE_METATYPE(std::shared_ptr<logven::mainwin::SearchRun>)
