#pragma once
// The run over files that the keyword search and the thread-tree search share: the start line; for
// each file its start line, what its scan reports and its end line with its count (in the result text
// too for TwoLine); the break or error line; the end line with the total of the files finished.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sink/ResultLines.h"
#include "sink/RunSink.h"

namespace logven::engine {

class FileLines {
 public:
  FileLines(RunSink& sink, std::string heading, bool inResultToo)
      : sink_(sink), heading_(std::move(heading)), inResultToo_(inResultToo) {
    sink_.Both(StartLine(heading_));
  }

  bool inFile() const { return inFile_; }
  void OpenFile(std::string name) {
    name_ = std::move(name);
    inFile_ = true;
    Line(FileStartLine(name_));
  }
  void CloseFile(std::int64_t count) {
    Line(FileEndLine(name_, count));
    total_ += count;
    inFile_ = false;
  }
  // The break or error line for end, if any.
  void Stopped(RunEnd end) {
    if (end == RunEnd::Error) sink_.Both(kErrorLine);
    if (end == RunEnd::Break) sink_.Both(kBreakLine);
  }
  // The end line; gives the total of the files finished.
  std::int64_t End() {
    sink_.Both(EndLine(heading_, total_));
    return total_;
  }

 private:
  void Line(std::string_view line) {
    sink_.Summary(line);
    if (inResultToo_) sink_.Result(line);
  }

  RunSink& sink_;
  const std::string heading_;
  const bool inResultToo_;
  std::string name_;
  bool inFile_ = false;
  std::int64_t total_ = 0;
};

// The keyword search's run over the registered entries: every entry in list order, selected or not,
// is followed by the entryDone hook and the stop request. open(entry) opens a selected file (false: it
// cannot be read: no file lines); scan(count) scans it (false: it failed on the way: no end line).
// archive(entry, lines) searches a selected archive's members, each a file of its own, and gives how
// that ended; nothing when the entry is no archive.
template <class Open, class Scan, class Archive>
RunOutcome RunOverEntries(const SearchRequest& request, RunSink& sink, Open open, Scan scan, Archive archive) {
  RunOutcome outcome;
  FileLines lines(sink, request.heading, request.layout == HostLayout::TwoLine);
  for (std::size_t i = 0; i < request.entries.size(); ++i) {
    const RegisteredEntry& entry = request.entries[i];
    if (entry.selected) {
      if (const std::optional<RunEnd> end = archive(i, lines)) {
        if (*end != RunEnd::Finished) {
          outcome.end = *end;
          outcome.stoppedEntry = i;
          break;
        }
      } else {
        if (!open(i)) {
          outcome.end = RunEnd::Error;
          outcome.stoppedEntry = i;
          break;
        }
        lines.OpenFile(EntryName(entry));
        std::int64_t count = 0;
        if (!scan(i, count)) {
          outcome.end = RunEnd::Error;
          outcome.stoppedEntry = i;
          break;
        }
        lines.CloseFile(count);
      }
    }
    if (sink.BreakAfterEntry()) {
      outcome.end = RunEnd::Break;
      outcome.stoppedEntry = i;
      break;
    }
  }
  lines.Stopped(outcome.end);
  outcome.total = lines.End();
  return outcome;
}

}  // namespace logven::engine
