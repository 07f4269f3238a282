#pragma once
// The run over the registered entries that both keyword engines share: the start line; for each
// selected file its file lines around what the file scan reports; after every entry the pending events
// and the break flag; the error line when a file fails; the end line.
#include <cstdint>

#include "ResultLines.h"
#include "RunWriter.h"

namespace logven::engine {

// open(entry) reads or opens the file (false: it cannot be read, no file lines); scan(count) scans it
// (false: it failed on the way, no file end line).
template <class Open, class Scan>
RunOutcome RunOverEntries(const SearchRequest& request, RunWriter& writer, Open open, Scan scan) {
  RunOutcome outcome;
  const bool twoLine = request.layout == HostLayout::TwoLine;
  writer.Both(StartLine(request.heading));
  for (const auto& entry : request.entries) {
    if (entry.selected) {
      if (!open(entry)) {
        outcome.end = RunEnd::Error;
        break;
      }
      const std::string name = EntryName(entry);
      writer.Summary(FileStartLine(name));
      if (twoLine) writer.Result(FileStartLine(name));
      std::int64_t count = 0;
      if (!scan(count)) {
        outcome.end = RunEnd::Error;
        break;
      }
      writer.Summary(FileEndLine(name, count));
      if (twoLine) writer.Result(FileEndLine(name, count));
      outcome.total += count;
    }
    if (writer.BreakAfterEntry()) {
      outcome.end = RunEnd::Break;
      break;
    }
  }
  if (outcome.end == RunEnd::Error) writer.Both(kErrorLine);
  if (outcome.end == RunEnd::Break) writer.Both(kBreakLine);
  writer.Both(EndLine(request.heading, outcome.total));
  return outcome;
}

}  // namespace logven::engine
