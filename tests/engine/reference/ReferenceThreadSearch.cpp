#include <new>

#include "EntryRun.h"
#include "LinePosts.h"
#include "ReferenceSearch.h"
#include "ThreadTree.h"
#include "sink/RunSink.h"

namespace logven::engine::reference {

namespace {

bool NumberIs(std::string_view line, std::string_view number) {
  return HasNiftyNumberPrefix(line) && line.substr(0, 5) == number;
}

enum class Found { Yes, No, Unreadable };

// Pass 1 in one file: the first header with the number whose RNo is rno (any when rno < 0).
Found FindInFile(const Lines& lines, std::string_view number, std::int32_t& rno) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!NumberIs(lines[i], number)) continue;
    if (IsNiftyHeader(lines, i)) {
      const auto r = RNo(lines[i + 1]);
      if (!r) return Found::Unreadable;
      if (rno < 0 || *r == rno) {
        rno = *r;
        return Found::Yes;
      }
    }
    ++i;  // the line after a line with the number is not a first header line
  }
  return Found::No;
}

// Pass 2 in one file: every header of RNo rno; false when a header's RNo cannot be read.
bool CollectFile(const Lines& lines, std::int32_t rno, std::uint32_t fileIndex, std::vector<PostRecord>& records) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!HasNiftyNumberPrefix(lines[i])) continue;
    if (IsNiftyHeader(lines, i)) {
      const auto r = RNo(lines[i + 1]);
      if (!r) return false;
      if (*r == rno) {
        PostRecord record;
        record.messageNumber = *FiveDigitNumber(MessageNumber(lines[i]));
        if (const auto parent = ParentNumber(lines[i + 1])) record.parentNumber = *FiveDigitNumber(*parent);
        record.fileIndex = fileIndex;
        records.push_back(record);
      }
    }
    ++i;  // line i+1 is passed over whatever the outcome
  }
  return true;
}

}  // namespace

ThreadOutcome RunThreadSearch(const ThreadRequest& request, const SearchHooks& hooks, SearchOutput& out,
                              const SearchOptions& options) {
  ThreadOutcome outcome;
  std::vector<const RegisteredEntry*> files;
  for (const auto& entry : request.entries)
    if (entry.selected) files.push_back(&entry);

  // Pass 1: find the post, and its RNo when none was given.
  std::int32_t rno = request.rno;
  bool found = false;
  for (const auto* file : files) {
    LogText text;
    if (!text.Read(options, *file)) break;
    const Found f = FindInFile(text.lines(), request.number, rno);
    if (f == Found::Unreadable) break;
    if (f == Found::Yes) {
      found = true;
      break;
    }
  }
  if (!found) {
    outcome.failure = RequestFailure::NumberNotFound;
    return outcome;
  }

  // Pass 2: every post of that RNo.
  std::string number = request.number;
  std::vector<PostRecord> records;
  for (std::uint32_t index = 0; index < files.size(); ++index) {
    LogText text;
    if (!text.Read(options, *files[index]) || !CollectFile(text.lines(), rno, index, records)) {
      number = "/////";
      break;
    }
  }
  const auto order = PostsToReport(records, number, request.layout == HostLayout::NiftyTree);
  if (!order) {
    outcome.failure = RequestFailure::NumberLost;
    return outcome;
  }

  // Reporting: each post is looked up again in its file.
  outcome = ReportingOutcome(request, rno);
  RunSink writer(out, hooks);
  FileLines fileLines(writer, outcome.heading, false);
  std::int64_t current = -1;
  std::int64_t count = 0;
  LogText text;
  for (const std::size_t r : *order) {
    const PostRecord& post = records[r];
    if (static_cast<std::int64_t>(post.fileIndex) != current) {
      if (fileLines.inFile()) fileLines.CloseFile(count);
      current = post.fileIndex;
      count = 0;
      fileLines.OpenFile(EntryName(*files[post.fileIndex]));
      if (!text.Read(options, *files[post.fileIndex])) {
        outcome.end = RunEnd::Error;
        break;
      }
    }
    const Lines& lines = text.lines();
    const std::string wantedNumber = std::to_string(100000 + post.messageNumber).substr(1);
    std::size_t first = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!NumberIs(lines[i], wantedNumber)) continue;
      if (IsNiftyHeader(lines, i)) {
        const auto r2 = RNo(lines[i + 1]);
        if (!r2) {
          outcome.end = RunEnd::Error;
          break;
        }
        if (*r2 == rno) {
          first = i;
          break;
        }
      }
      ++i;
    }
    if (outcome.end == RunEnd::Error) break;
    if (first == lines.size()) continue;
    std::size_t end = first + 1;
    while (end < lines.size() && !IsNiftyHeader(lines, end)) ++end;
    const std::uint64_t postStart = writer.resultSize();
    for (std::size_t i = first; i < end; ++i) writer.Result(lines[i]);
    writer.Summary(lines[first], postStart);
    writer.Summary(lines[first + 1], postStart);
    ++count;
  }
  fileLines.Stopped(outcome.end);
  if (fileLines.inFile()) fileLines.CloseFile(count);
  outcome.total = fileLines.End();
  return outcome;
}

}  // namespace logven::engine::reference
