#pragma once
// Helpers for engine tests: Shift-JIS text from UTF-8 literals, log files on disk, runs with a
// recorded summary.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "KeywordSearch.h"
#include "ReferenceSearch.h"
#include "ThreadSearch.h"

namespace logven::testing {

// UTF-8 to Shift-JIS (code page 932) through the C library's converter.
std::string Sj(const std::string& utf8);

// The lines of several lists, one after another.
std::vector<std::string> Cat(std::initializer_list<std::vector<std::string>> parts);

// Lines joined with CR LF after each.
std::string CrLf(const std::vector<std::string>& lines);

// The two header lines of a NIFTY post: "NNNNN/01240 ..." and "(rno)   98/01/23 12:34  PPPPP comment"
// with the parent number at bytes 24..28 (blanks when parent is empty).
std::vector<std::string> NiftyHeader(const std::string& number, int rno, const std::string& parent,
                                     const std::string& subject = "SUBJECT");

// Writes bytes to a new file in dir and gives its path.
std::string WriteLog(const std::string& dir, const std::string& name, const std::string& bytes);

// Log files held in memory, named by their paths; a path that is not held cannot be read.
struct MemoryLogs {
  std::map<std::string, std::string> files;
  // The files show their bytes in place, as mapped files do, instead of being read.
  bool inPlace = false;
  // When not 0 (and in place): the files lie in unnamed memory files as well, as mapped logs do, and
  // the result text takes runs of adjacent posts of this many bytes from there.
  std::size_t logRangeBytes = 0;
  // Options that read these files, through a window of the given size, on the given threads.
  engine::SearchOptions Options(std::size_t windowCapacity = 0, unsigned threads = 1) const;
  // The same files for the reference engine.
  reference::FileBytes Bytes() const;
};

using KeywordRunner = engine::RunOutcome (*)(const engine::SearchRequest&, const engine::SearchHooks&,
                                             engine::SearchOutput&, const engine::SearchOptions&);
using ThreadRunner = engine::ThreadOutcome (*)(const engine::ThreadRequest&, const engine::SearchHooks&,
                                               engine::SearchOutput&, const engine::SearchOptions&);

// The reference engine called as the engine is, for suites that run both alike: its summary lines go
// through the hooks as they come, and its lines to out. It reads the files at their paths; of the
// options none counts.
engine::RunOutcome ReferenceKeywordRun(const engine::SearchRequest& request, const engine::SearchHooks& hooks,
                                       engine::SearchOutput& out, const engine::SearchOptions& options);
engine::ThreadOutcome ReferenceThreadRun(const engine::ThreadRequest& request, const engine::SearchHooks& hooks,
                                         engine::SearchOutput& out, const engine::SearchOptions& options);

// A reference run's summary, an empty line and its result text, CR LF after every line: what the
// result file holds after its header line and empty line.
std::string ReferenceText(const reference::Output& out);
// How a reference run ended, as the engine says it.
engine::RunEnd EngineEnd(reference::End end);
// Where each summary line's post begins, kNotAPost for the lines of no post, as the engine's hook says it.
std::vector<std::uint64_t> PostStarts(const reference::Output& out);

// One run's results as lines, with what the summary hook saw.
struct RunLines {
  engine::RunOutcome outcome;
  std::vector<std::string> summary;
  std::vector<std::string> result;
  std::vector<std::string> hookLines;
};
RunLines RunKeywords(KeywordRunner run, const engine::SearchRequest& request, engine::SearchHooks hooks = {});

}  // namespace logven::testing
