// The thread-tree search: pass 1 finds the post of the number (and its RNo), pass 2 collects every
// post of that RNo, the tree is built from them, and each post of the tree is looked up again in its
// file and reported.
#include <new>

#include "LinePosts.h"
#include "ReferenceSearch.h"
#include "ReplyTree.h"
#include "RunText.h"

namespace logven::reference {

namespace {

// " - ﾂﾘｰ検索／検索番号：" and " - 子のみﾂﾘｰ検索／検索番号：" in Shift-JIS.
constexpr std::string_view kWholeTree =
    " - \xC2\xD8\xB0\x8C\x9F\x8D\xF5\x81\x5E\x8C\x9F\x8D\xF5\x94\xD4\x8D\x86\x81\x46";
constexpr std::string_view kBelowOnly =
    " - \x8E\x71\x82\xCC\x82\xDD\xC2\xD8\xB0\x8C\x9F\x8D\xF5\x81\x5E\x8C\x9F\x8D\xF5\x94\xD4\x8D\x86\x81\x46";

// Bytes 1 to 5 of the line are the number.
bool BeginsWith(std::string_view line, std::string_view number) {
  return line.size() >= 5 && line.substr(0, 5) == number;
}

enum class Look { Found, NotHere, Unreadable };

// The first line i where a NIFTY header of the number begins whose RNo is rno (any RNo when rno is
// negative). Lines that begin with the number and "/" are looked at; the line after one of them is
// not looked at as a first header line itself.
Look FindHeader(const Lines& lines, std::string_view number, std::int32_t rno, std::size_t& at, std::int32_t& found) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!HasNumberAndSlash(lines[i]) || !BeginsWith(lines[i], number)) continue;
    if (IsNiftyHeader(lines, i)) {
      const auto r = RNo(lines[i + 1]);
      if (!r) return Look::Unreadable;
      if (rno < 0 || *r == rno) {
        at = i;
        found = *r;
        return Look::Found;
      }
    }
    ++i;  // line i+1 is passed over
  }
  return Look::NotHere;
}

// Pass 2 in one file: a record for every NIFTY header of RNo rno; false when a header's RNo cannot
// be read.
bool Collect(const Lines& lines, std::int32_t rno, std::size_t fileIndex, std::vector<PostRecord>& records) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!HasNumberAndSlash(lines[i])) continue;
    if (IsNiftyHeader(lines, i)) {
      const auto r = RNo(lines[i + 1]);
      if (!r) return false;
      if (*r == rno) {
        PostRecord record;
        record.messageNumber = std::string(MessageNumber(lines[i]));
        if (const auto parent = ParentNumber(lines[i + 1])) record.parentNumber = std::string(*parent);
        record.fileIndex = fileIndex;
        records.push_back(std::move(record));
      }
    }
    ++i;  // line i+1 is passed over whatever the outcome
  }
  return true;
}

bool ReadLog(const FileBytes& bytes, const engine::RegisteredEntry& entry, LogText& log) {
  try {
    return log.Read(bytes, entry);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

ThreadOutput ThreadSearch(const engine::ThreadRequest& request, const Hooks& hooks, const FileBytes& bytes) {
  ThreadOutput out;
  std::vector<const engine::RegisteredEntry*> files;
  for (const auto& entry : request.entries)
    if (entry.selected) files.push_back(&entry);

  // Pass 1: the post, and its RNo when none was given.
  std::int32_t rno = request.rno;
  bool found = false;
  for (const auto* file : files) {
    LogText log;
    if (!ReadLog(bytes, *file, log)) break;
    std::size_t at = 0;
    std::int32_t r = 0;
    const Look look = FindHeader(log.lines(), request.number, rno, at, r);
    if (look == Look::Unreadable) break;
    if (look == Look::Found) {
      rno = r;
      found = true;
      break;
    }
  }
  if (!found) {
    out.refusal = Refusal::NumberNotFound;
    return out;
  }

  // Pass 2: every post of that RNo. A failure leaves a number that no post can have.
  std::string number = request.number;
  std::vector<PostRecord> records;
  for (std::size_t index = 0; index < files.size(); ++index) {
    LogText log;
    if (!ReadLog(bytes, *files[index], log) || !Collect(log.lines(), rno, index, records)) {
      number = "/////";
      break;
    }
  }
  const auto order = PostsToReport(records, number, request.layout == HostLayout::NiftyTree);
  if (!order) {
    out.refusal = Refusal::NumberLost;
    return out;
  }

  // Reporting.
  out.rno = rno;
  out.heading = "RNo" + std::to_string(rno) +
                std::string(request.layout == HostLayout::NiftyTree ? kWholeTree : kBelowOnly) + request.number;
  out.historyText = std::to_string(rno) + request.separator + request.number;
  RunText text(out, hooks);
  text.Both(StartLine(out.heading));
  std::optional<std::size_t> current;
  std::int64_t count = 0;
  const auto closeFile = [&] {
    text.Summary(FileEndLine(FileName(*files[*current]), count));
    out.total += count;
  };
  LogText log;
  for (const std::size_t r : *order) {
    const PostRecord& post = records[r];
    if (current != post.fileIndex) {
      if (current) closeFile();
      current = post.fileIndex;
      count = 0;
      text.Summary(FileStartLine(FileName(*files[*current])));
      if (!ReadLog(bytes, *files[*current], log)) {
        out.end = End::Error;
        break;
      }
    }
    const Lines& lines = log.lines();
    std::size_t first = 0;
    std::int32_t unused = 0;
    const Look look = FindHeader(lines, post.messageNumber, rno, first, unused);
    if (look == Look::Unreadable) {
      out.end = End::Error;
      break;
    }
    if (look == Look::NotHere) continue;
    // The post ends before the next NIFTY header, whatever its RNo, or at the end of the file.
    std::size_t end = first + 1;
    while (end < lines.size() && !IsNiftyHeader(lines, end)) ++end;
    const std::uint64_t start = text.resultBytes();
    for (std::size_t i = first; i < end; ++i) text.Result(lines[i]);
    text.Summary(lines[first], start);
    text.Summary(lines[first + 1], start);
    ++count;
  }
  if (out.end == End::Error) text.Both(kErrorLine);
  if (current) closeFile();
  text.Both(EndLine(out.heading, out.total));
  return out;
}

}  // namespace logven::reference
