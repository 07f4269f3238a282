// The thread-tree search: every pass reads a file once through the window and looks closely only at
// lines that begin with five digits and "/" (found by looking for "/" only); the reporting reads each
// file once per run of posts from it.
#include "ThreadSearch.h"

#include <cstring>
#include <vector>

#include "EntryRun.h"
#include "FilePass.h"
#include "ThreadTree.h"
#include "Workers.h"
#include "searcher/ByteWindow.h"
#include "searcher/LogSource.h"
#include "searcher/NumberedLines.h"
#include "searcher/PostBoundaries.h"
#include "searcher/PostReader.h"
#include "searcher/WindowLines.h"
#include "sink/RunSink.h"

namespace logven::engine {

namespace {

using Offset = WindowLines::Offset;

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
  const bool ok = lines.Headers([&](Offset, std::string_view line, std::string_view second) {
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
    Offset skipLine = -1;  // the line after an examined line of the same number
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
      if (skipped || i < 0 || located[static_cast<std::size_t>(i)].state != Located::Pending)
        return pending > 0 || !open.empty();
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

// One file of the search: a registered file, or a member of a registered archive.
struct TreeFile {
  static constexpr std::size_t kWhole = ~std::size_t{0};  // the registered file itself
  static constexpr std::size_t kBroken = kWhole - 1;      // an archive that could not be listed
  const RegisteredEntry* entry = nullptr;
  std::size_t member = kWhole;  // which member, in the archive's order
  std::string shown;
};

// A member's bytes together with the archive's reader they come from.
class ListedMember : public ByteSource {
 public:
  ListedMember(std::unique_ptr<MemberList> list, std::unique_ptr<ByteSource> bytes)
      : list_(std::move(list)), bytes_(std::move(bytes)) {}
  std::int64_t Read(char* out, std::size_t n) override { return bytes_->Read(out, n); }
  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override { return bytes_->ReadAt(offset, out, n); }

 private:
  std::unique_ptr<MemberList> list_;
  std::unique_ptr<ByteSource> bytes_;
};

// The selected files, an archive's members in its place. The search goes over its files three times:
// a member is found again by reading its archive up to it.
std::vector<TreeFile> TreeFiles(const ThreadRequest& request, const SearchOptions& options) {
  std::vector<TreeFile> files;
  for (const auto& entry : request.entries) {
    if (!entry.selected) continue;
    if (!options.archives.Holds(entry)) {
      files.push_back({&entry, TreeFile::kWhole, EntryName(entry)});
      continue;
    }
    const auto list = options.archives.open(entry);
    std::size_t k = 0;
    while (list->Next()) files.push_back({&entry, k++, list->shownName()});
    if (!list->why().empty()) files.push_back({&entry, TreeFile::kBroken, EntryName(entry)});
  }
  return files;
}

std::unique_ptr<ByteSource> OpenTreeFile(const SearchOptions& options, const TreeFile& file) {
  if (file.member == TreeFile::kWhole) return OpenEntry(options, *file.entry);
  if (file.member == TreeFile::kBroken) return nullptr;
  auto list = options.archives.open(*file.entry);
  for (std::size_t k = 0; k <= file.member; ++k)
    if (!list->Next()) return nullptr;
  auto bytes = list->Open();
  if (!bytes) return nullptr;
  return std::make_unique<ListedMember>(std::move(list), std::move(bytes));
}

}  // namespace

ThreadOutcome RunThreadSearch(const ThreadRequest& request, const SearchHooks& hooks, SearchOutput& out,
                              const SearchOptions& options) {
  ThreadOutcome outcome;
  const std::vector<TreeFile> files = TreeFiles(request, options);
  const unsigned threads = WorkerCount(options, files.size());
  const std::size_t capacity = WorkerWindow(options);
  // Opens file k in window for a pass; false when it cannot be read.
  auto opener = [&](std::size_t k, ByteWindow& window, const std::atomic<bool>& stop,
                    std::unique_ptr<ByteSource>& source) {
    // Logs in other encodings are read converted to Shift-JIS: the numbers and columns of the headers
    // are those of the Shift-JIS text.
    auto inner = OpenLog(OpenTreeFile(options, files[k]), options.converters, false).source;
    if (!inner) return false;
    source = std::make_unique<StoppableSource>(std::move(inner), stop);
    return window.Open(*source);
  };

  // Pass 1: find the post, and its RNo when none was given. The files are searched at once; the
  // first file that holds the post (or fails) in list order ends the pass.
  std::int32_t rno = request.rno;
  bool found = false;
  {
    struct Find {
      Found found;
      std::int32_t rno;
    };
    FilePass<Find> pass(files.size(), threads, capacity, options.windowMaxCapacity,
                        [&](std::size_t k, ByteWindow& window, const std::atomic<bool>& stop) {
                          std::unique_ptr<ByteSource> source;
                          Find f{Found::Failed, request.rno};
                          if (opener(k, window, stop, source)) f.found = FindNumber(window, request.number, f.rno);
                          window.Close();
                          return f;
                        });
    for (std::size_t k = 0; k < files.size(); ++k) {
      const Find f = pass.Take(k);
      if (f.found == Found::Yes) {
        found = true;
        rno = f.rno;
      }
      if (f.found != Found::No) break;
    }
  }
  if (!found) {
    outcome.failure = RequestFailure::NumberNotFound;
    return outcome;
  }

  // Pass 2: every post of that RNo, the files at once, their records joined in list order.
  bool lost = false;
  std::vector<PostRecord> records;
  {
    struct Collected {
      bool ok = false;
      std::vector<PostRecord> records;
    };
    FilePass<Collected> pass(files.size(), threads, capacity, options.windowMaxCapacity,
                             [&](std::size_t k, ByteWindow& window, const std::atomic<bool>& stop) {
                               std::unique_ptr<ByteSource> source;
                               Collected c;
                               c.ok = opener(k, window, stop, source) &&
                                      Collect(window, rno, static_cast<std::uint32_t>(k), c.records);
                               window.Close();
                               return c;
                             });
    for (std::size_t k = 0; k < files.size() && !lost; ++k) {
      Collected c = pass.Take(k);
      lost = !c.ok;
      records.insert(records.end(), c.records.begin(), c.records.end());
    }
  }
  const auto order = PostsToReport(records, lost ? "/////" : request.number, request.layout == HostLayout::NiftyTree);
  if (!order) {
    outcome.failure = RequestFailure::NumberLost;
    return outcome;
  }

  // Reporting: one read of a file for each run of posts from it.
  ByteWindow window(WorkerWindow(options), options.windowMaxCapacity);
  std::unique_ptr<ByteSource> source;
  auto open = [&](const TreeFile& file) {
    window.Close();
    source = OpenLog(OpenTreeFile(options, file), options.converters, false).source;
    return source && window.Open(*source);
  };
  outcome = ReportingOutcome(request, rno);
  RunSink sink(out, hooks);
  FileLines lines(sink, outcome.heading, false);
  RunLocator locator;
  PostReader reader;
  std::vector<std::uint32_t> numbers;
  std::vector<Located> located;
  std::vector<std::string> heads;
  std::int64_t count = 0;
  for (std::size_t begin = 0; begin < order->size() && outcome.end != RunEnd::Error;) {
    const std::uint32_t fileIndex = records[(*order)[begin]].fileIndex;
    std::size_t end = begin;
    numbers.clear();
    while (end < order->size() && records[(*order)[end]].fileIndex == fileIndex)
      numbers.push_back(records[(*order)[end++]].messageNumber);
    if (lines.inFile()) lines.CloseFile(count);
    count = 0;
    lines.OpenFile(files[fileIndex].shown);
    if (!open(files[fileIndex]) || !locator.Locate(window, rno, numbers, located)) {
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
      if (!reader.Read(window, at.start, at.end, sink, 2, heads)) {
        outcome.end = RunEnd::Error;
        break;
      }
      sink.EndPost(heads[0], heads[1],
                   sink.TakesDates() ? PostDateOf(request.layout, heads[0], heads[1]) : std::nullopt);
      ++count;
    }
    window.Close();
    begin = end;
  }
  lines.Stopped(outcome.end);
  if (lines.inFile()) lines.CloseFile(count);
  outcome.total = lines.End();
  window.Close();
  return outcome;
}

}  // namespace logven::engine
