// The streaming thread-tree search: every pass reads a file once through the window and looks closely
// only at lines that begin with five digits and "/" (found by looking for "/" only); the reporting
// reads each file once per run of posts from it.
#include <cstring>
#include <vector>

#include "ByteWindow.h"
#include "PostBoundaries.h"
#include "PostReader.h"
#include "ReferenceSearch.h"
#include "ResultLines.h"
#include "RunWriter.h"
#include "StreamSearch.h"
#include "ThreadTree.h"
#include "WindowLines.h"

namespace logven::engine::stream {

namespace {

using Offset = WindowLines::Offset;

// Visits, in file order, every line that begins with five digits and "/", with that line and the one
// after it whole in the window. visit(line) gives false to stop early.
class NumberedLines : public WindowLines {
 public:
  using WindowLines::WindowLines;

  template <class Visit>
  bool Run(Visit visit) {
    Offset pos = Base();
    while (true) {
      const char* from = At(pos);
      const auto* hit = static_cast<const char*>(std::memchr(from, '/', static_cast<std::size_t>(End() - pos)));
      if (!hit) {
        if (w_.atEnd()) return true;
        pos = End();
        if (!SlideTo(LineStartOf(pos))) return false;
        continue;
      }
      const Offset slash = pos + (hit - from);
      const Offset l = slash - 5;
      if (l >= Base() && (l == Base() || At(l)[-1] == '\r' || At(l)[-1] == '\n') && HasNiftyNumberPrefix(std::string_view(At(l), 6))) {
        if (!EnsureLines(l, 2, l)) return false;
        if (!visit(l)) return true;
        pos = NextLine(l);
        // A line that begins with "(" (a header's second line) is no numbered line: step over it.
        if (pos < End() && *At(pos) == '(') pos = NextLine(pos);
        if (IsEof(pos)) return true;
      } else {
        pos = slash + 1;
      }
    }
  }

  // The line after l, when there is one.
  bool HasNext(Offset l) const { return NextLine(l) < End(); }
};

// Pass 1 in one file: the first header of the number with a fitting RNo.
enum class Found { Yes, No, Unreadable, Failed };
Found FindNumber(ByteWindow& window, std::string_view number, std::int32_t& rno) {
  NumberedLines lines(window);
  Found found = Found::No;
  Offset skip = -1;  // the line after a line of the number is not a first header line
  const bool ok = lines.Run([&](Offset l) {
    const std::string_view line = lines.Line(l);
    if (line.substr(0, 5) != number) return true;
    if (l == skip) {
      skip = -1;
      return true;
    }
    const Offset next = lines.NextLine(l);
    skip = next;
    if (!lines.HasNext(l) || !IsNiftyHeaderPair(line, lines.Line(next))) return true;
    const auto r = RNo(lines.Line(next));
    if (!r) {
      found = Found::Unreadable;
      return false;
    }
    if (rno < 0 || *r == rno) {
      rno = *r;
      found = Found::Yes;
      return false;
    }
    return true;
  });
  return ok ? found : Found::Failed;
}

// Pass 2 in one file: every post of the RNo; false when the file fails or a header's RNo is unreadable.
bool Collect(ByteWindow& window, std::int32_t rno, std::uint32_t fileIndex, std::vector<PostRecord>& records) {
  NumberedLines lines(window);
  bool readable = true;
  Offset skip = -1;
  const bool ok = lines.Run([&](Offset l) {
    if (l == skip) {
      skip = -1;
      return true;
    }
    const Offset next = lines.NextLine(l);
    skip = next;
    const std::string_view line = lines.Line(l);
    if (!lines.HasNext(l) || !IsNiftyHeaderPair(line, lines.Line(next))) return true;
    const std::string_view second = lines.Line(next);
    const auto r = RNo(second);
    if (!r) {
      readable = false;
      return false;
    }
    if (*r == rno) {
      PostRecord record;
      record.messageNumber = *FiveDigitNumber(MessageNumber(line));
      if (const auto parent = ParentNumber(second)) record.parentNumber = *FiveDigitNumber(*parent);
      record.fileIndex = fileIndex;
      records.push_back(record);
    }
    return true;
  });
  return ok && readable;
}

// Where the posts of one run lie in their file: for each wanted number the first header of that number
// and RNo (or an unreadable RNo before it), and the next header after it.
struct Located {
  enum State : std::uint8_t { Pending, Found, Unreadable } state = Pending;
  Offset start = -1, end = -1;
};

class RunLocator {
 public:
  RunLocator() : slot_(kMessageNumbers, -1) {}

  // Finds the numbers in the file; located[i] belongs to numbers[i]. False when the file fails.
  bool Locate(ByteWindow& window, std::int32_t rno, const std::vector<std::uint32_t>& numbers,
              std::vector<Located>& located) {
    located.assign(numbers.size(), Located{});
    std::size_t pending = 0;  // distinct numbers not settled yet
    for (std::size_t i = 0; i < numbers.size(); ++i)
      if (slot_[numbers[i]] < 0) {
        slot_[numbers[i]] = static_cast<std::int32_t>(i);
        ++pending;
      }
    std::vector<std::size_t> open;  // found posts waiting for the next header
    NumberedLines lines(window);
    Offset skipLine = -1;           // the line after an examined line of the same number
    std::uint32_t skipNumber = 0;
    const bool ok = lines.Run([&](Offset l) {
      const std::string_view line = lines.Line(l);
      const std::uint32_t number = *FiveDigitNumber(line.substr(0, 5));
      const bool skipped = l == skipLine && number == skipNumber;
      skipLine = skipped ? -1 : lines.NextLine(l);
      skipNumber = number;
      const bool header = lines.HasNext(l) && IsNiftyHeaderPair(line, lines.Line(lines.NextLine(l)));
      if (!header) return true;
      for (std::size_t i : open) located[i].end = l;
      open.clear();
      const std::int32_t i = slot_[number];
      if (skipped || i < 0 || located[static_cast<std::size_t>(i)].state != Located::Pending) return pending > 0 || !open.empty();
      const auto r = RNo(lines.Line(lines.NextLine(l)));
      if (!r) {
        located[static_cast<std::size_t>(i)].state = Located::Unreadable;
        --pending;
      } else if (*r == rno) {
        located[static_cast<std::size_t>(i)].state = Located::Found;
        located[static_cast<std::size_t>(i)].start = l;
        open.push_back(static_cast<std::size_t>(i));
        --pending;
      }
      return pending > 0 || !open.empty();
    });
    for (std::size_t i : open) located[i].end = lines.End();  // the last post runs to the end of the file
    // A number that comes twice in a run reports the same post twice.
    for (std::size_t i = 0; i < numbers.size(); ++i) located[i] = located[static_cast<std::size_t>(slot_[numbers[i]])];
    for (const std::uint32_t n : numbers) slot_[n] = -1;
    return ok;
  }

 private:
  std::vector<std::int32_t> slot_;  // message number -> index in the run's numbers
};

}  // namespace

ThreadOutcome RunThreadSearch(const ThreadRequest& request, const SearchHooks& hooks, SearchOutput& out,
                              WindowSize size) {
  ThreadOutcome outcome;
  std::vector<const RegisteredEntry*> files;
  for (const auto& entry : request.entries)
    if (entry.selected) files.push_back(&entry);
  ByteWindow window(size.capacity, size.maxCapacity);

  // Pass 1: find the post, and its RNo when none was given.
  std::int32_t rno = request.rno;
  bool found = false;
  for (const auto* file : files) {
    if (!window.Open(file->path)) break;
    const Found f = FindNumber(window, request.number, rno);
    window.Close();
    if (f == Found::Yes) found = true;
    if (f != Found::No) break;
  }
  if (!found) {
    outcome.failure = RequestFailure::NumberNotFound;
    return outcome;
  }

  // Pass 2: every post of that RNo.
  bool lost = false;
  std::vector<PostRecord> records;
  for (std::uint32_t index = 0; index < files.size() && !lost; ++index) {
    lost = !window.Open(files[index]->path) || !Collect(window, rno, index, records);
    window.Close();
  }
  const auto wanted = FiveDigitNumber(request.number);
  const auto start = (wanted && !lost)
                         ? FindStartPost(records, *wanted, request.layout == HostLayout::NiftyTree)
                         : std::nullopt;
  if (!start) {
    outcome.failure = RequestFailure::NumberLost;
    return outcome;
  }
  const std::vector<std::size_t> order = ReportOrder(records, BuildReplyTree(records, *start));

  // Reporting: one read of a file for each run of posts from it.
  outcome.ran = true;
  outcome.rno = rno;
  outcome.heading = ThreadHeading(request.layout, rno, request.number);
  outcome.historyText = std::to_string(rno) + request.separator + request.number;
  RunWriter writer(out, hooks);
  writer.Both(StartLine(outcome.heading));
  RunLocator locator;
  PostReader reader;
  std::vector<std::uint32_t> numbers;
  std::vector<Located> located;
  std::vector<std::string> heads;
  std::int64_t count = 0;
  std::int64_t current = -1;
  for (std::size_t begin = 0; begin < order.size() && outcome.end != RunEnd::Error;) {
    const std::uint32_t fileIndex = records[order[begin]].fileIndex;
    std::size_t end = begin;
    numbers.clear();
    while (end < order.size() && records[order[end]].fileIndex == fileIndex)
      numbers.push_back(records[order[end++]].messageNumber);
    if (current >= 0) {
      writer.Summary(FileEndLine(EntryName(*files[static_cast<std::size_t>(current)]), count));
      outcome.total += count;
    }
    current = fileIndex;
    count = 0;
    writer.Summary(FileStartLine(EntryName(*files[fileIndex])));
    if (!window.Open(files[fileIndex]->path) || !locator.Locate(window, rno, numbers, located)) {
      outcome.end = RunEnd::Error;
      window.Close();
      break;
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const Located& at = located[i];
      if (at.state == Located::Unreadable) {
        outcome.end = RunEnd::Error;
        break;
      }
      if (at.state != Located::Found) continue;
      const std::uint64_t postStart = writer.result().size();
      CrLfWriter lines(writer.result());
      if (!reader.Read(window, at.start, at.end, lines, 2, heads)) {
        outcome.end = RunEnd::Error;
        break;
      }
      lines.Finish();
      writer.Summary(heads[0], postStart);
      writer.Summary(heads[1], postStart);
      ++count;
    }
    window.Close();
    begin = end;
  }
  if (outcome.end == RunEnd::Error) writer.Both(kErrorLine);
  if (current >= 0) {
    writer.Summary(FileEndLine(EntryName(*files[static_cast<std::size_t>(current)]), count));
    outcome.total += count;
  }
  writer.Both(EndLine(outcome.heading, outcome.total));
  return outcome;
}

}  // namespace logven::engine::stream
