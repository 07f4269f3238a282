// The thread-tree search: every pass reads a file once through the window and looks closely only at
// lines that begin with five digits and "/" (found by looking for "/" only), an archive's members one
// after another in one read of the archive; the reporting reads a registered file once per run of posts
// from it, and an archive once in all (its runs read ahead in the archive's order).
#include "ThreadSearch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "EntryFiles.h"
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
#include "sink/SpillFile.h"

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

  // Finds the numbers in the file; located[i] belongs to numbers[i]. False when the file fails; a
  // post whose end was not reached then keeps the end -1. settled(i) is called as the end of post i
  // is found, while the window still holds the post's bytes (unless it is longer than half the window).
  template <typename Settled>
  bool Locate(ByteWindow& window, std::int32_t rno, const std::vector<std::uint32_t>& numbers,
              std::vector<Located>& located, const Settled& settled) {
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
      for (std::size_t i : open) {
        located[i].end = l;
        settled(i);
      }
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
    for (std::size_t i : open) {
      if (!ok) break;
      located[i].end = lines.End();  // the last post runs to the end of the file
      settled(i);
    }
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
  std::size_t entry = 0;   // in the selected entries
  std::size_t member = 0;  // in the entry's files
  std::string shown;
};

// The reporting's way to its files, which it may take in any order: an archive stays open while the
// files wanted from it come later in it, and is read again from its start only for an earlier one.
class ReportFiles {
 public:
  ReportFiles(const SearchOptions& options, const std::vector<const RegisteredEntry*>& entries)
      : options_(options), entries_(entries) {}

  // The file's bytes; null when they cannot be read (where() and why() say so).
  std::unique_ptr<ByteSource> Open(const TreeFile& file) {
    if (!current_ || entry_ != file.entry ||
        (current_->index() != EntryFiles::kNone && current_->index() >= file.member)) {
      current_.reset();  // one reader of an archive at a time
      current_ = std::make_unique<EntryFiles>(options_, *entries_[file.entry]);
      entry_ = file.entry;
    }
    while (current_->index() == EntryFiles::kNone || current_->index() < file.member)
      if (!current_->Next()) return nullptr;
    return current_->Open();
  }
  // Where and why the last file opened stopped the reporting.
  FileStop Stopped() const { return current_ ? current_->Stopped() : FileStop(); }

 private:
  const SearchOptions& options_;
  const std::vector<const RegisteredEntry*>& entries_;
  std::unique_ptr<EntryFiles> current_;
  std::size_t entry_ = 0;
};

// A run of the reporting: the posts order[begin, end), all from one file.
struct ReportRun {
  std::size_t begin = 0, end = 0;
  std::uint32_t file = 0;
};

// A post read ahead of its turn: its bytes in the temporary file, its first two lines.
struct HeldPost {
  std::uint64_t offset = 0, length = 0;
  std::string first, second;
  bool read = false;
  FileStop stopped;  // when it could not be read
};

// A run read ahead: what the reporting would have found in its file.
struct HeldRun {
  bool held = false;               // a run from an archive's member
  bool ok = false;                 // the file was read as far as the run needed
  std::vector<Located> located;    // for each of the run's numbers
  std::vector<std::size_t> posts;  // for each found number: its HeldPost
  FileStop stopped;                // where and why the file stopped, as the reporting would tell it
};

// Bytes of posts to the temporary file.
class SpillSink : public PostSink {
 public:
  explicit SpillSink(SpillFile& file) : file_(file) {}
  void PostBytes(const char* begin, const char* end) override {
    ok_ = ok_ && file_.Append(begin, static_cast<std::size_t>(end - begin));
  }
  void EndPost(std::string_view, std::optional<std::string_view>, std::optional<PostDate>) override {}
  bool TakesDates() const override { return false; }
  void BlockSeparator() override {}
  bool ok() const { return ok_; }

 private:
  SpillFile& file_;
  bool ok_ = true;
};

// The runs from archives' members, read ahead in one read of each archive, its members in order: the
// result's order may go back in an archive, and a stream archive can be read only from its start.
// Every run of a member is looked for in one read of the member, and each post's bytes are kept as
// its end is found, while the window still holds them.
class ArchiveRuns {
 public:
  ArchiveRuns(const SearchOptions& options, const std::vector<const RegisteredEntry*>& entries,
              const std::vector<TreeFile>& files, const std::vector<PostRecord>& records,
              const std::vector<std::size_t>& order, std::int32_t rno)
      : options_(options), entries_(entries), files_(files), records_(records), order_(order), rno_(rno) {}

  // Holds the runs from archives' members; those from other files are left to the reporting. Gives
  // false (and holds none) when there is no temporary file to keep them in.
  bool Hold(const std::vector<ReportRun>& runs, ByteWindow& window) {
    held_.assign(runs.size(), HeldRun{});
    std::vector<std::size_t> byPlace;
    for (std::size_t r = 0; r < runs.size(); ++r)
      if (options_.archives.Holds(*entries_[files_[runs[r].file].entry])) byPlace.push_back(r);
    if (byPlace.empty()) return true;
    spill_ = SpillFile::Open();
    if (!spill_) return false;
    auto place = [&](std::size_t r) {
      const TreeFile& f = files_[runs[r].file];
      return std::make_pair(f.entry, f.member);
    };
    std::stable_sort(byPlace.begin(), byPlace.end(), [&](std::size_t a, std::size_t b) { return place(a) < place(b); });
    std::unique_ptr<EntryFiles> archive;
    for (std::size_t k = 0; k < byPlace.size();) {
      const auto [entry, member] = place(byPlace[k]);
      std::size_t last = k;
      while (last < byPlace.size() && place(byPlace[last]) == place(byPlace[k])) ++last;
      if (!archive || (k > 0 && place(byPlace[k - 1]).first != entry)) {
        archive.reset();  // one reader of an archive at a time
        archive = std::make_unique<EntryFiles>(options_, *entries_[entry]);
      }
      bool there = true;
      while (there && (archive->index() == EntryFiles::kNone || archive->index() < member)) there = archive->Next();
      std::unique_ptr<ByteSource> source = there ? archive->Open() : nullptr;
      HoldMember(runs,
                 std::vector<std::size_t>(byPlace.begin() + static_cast<std::ptrdiff_t>(k),
                                          byPlace.begin() + static_cast<std::ptrdiff_t>(last)),
                 source && window.Open(*source), window, *archive);
      window.Close();
      k = last;
    }
    return true;
  }

  const HeldRun* Run(std::size_t r) const { return r < held_.size() && held_[r].held ? &held_[r] : nullptr; }
  const HeldPost& Post(std::size_t i) const { return posts_[i]; }
  // The post's bytes to sink; false when the temporary file cannot be read.
  bool Replay(const HeldPost& post, PostSink& sink) const {
    std::vector<char> chunk(std::size_t{64} << 10);
    for (std::uint64_t at = 0; at < post.length;) {
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(post.length - at, chunk.size()));
      if (!spill_->ReadAt(post.offset + at, chunk.data(), n)) return false;
      sink.PostBytes(chunk.data(), chunk.data() + n);
      at += n;
    }
    return true;
  }

 private:
  // The runs rs of the member open in window (opened false: it could not be opened).
  void HoldMember(const std::vector<ReportRun>& runs, const std::vector<std::size_t>& rs, bool opened,
                  ByteWindow& window, const EntryFiles& archive) {
    std::vector<std::uint32_t> numbers;
    for (std::size_t r : rs)
      for (std::size_t i = runs[r].begin; i < runs[r].end; ++i) numbers.push_back(records_[order_[i]].messageNumber);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<Located> located;
    std::vector<std::size_t> postOf(numbers.size(), 0);
    const bool ok = opened && locator_.Locate(window, rno_, numbers, located, [&](std::size_t i) {
      HeldPost post;
      post.offset = spill_->size();
      SpillSink to(*spill_);
      post.read = reader_.Read(window, located[i].start, located[i].end, to, 2, heads_) && to.ok();
      post.length = spill_->size() - post.offset;
      post.first = heads_[0];
      post.second = heads_[1];
      if (!post.read) post.stopped = archive.Stopped();
      postOf[i] = posts_.size();
      posts_.push_back(std::move(post));
    });
    const FileStop stopped = archive.Stopped();
    for (std::size_t r : rs) {
      HeldRun& h = held_[r];
      h.held = true;
      h.stopped = stopped;
      // A run that the read of the member served before it failed is whole.
      h.ok = opened;
      for (std::size_t i = runs[r].begin; i < runs[r].end && opened; ++i) {
        const std::size_t n = static_cast<std::size_t>(
            std::lower_bound(numbers.begin(), numbers.end(), records_[order_[i]].messageNumber) - numbers.begin());
        const Located at = located[n];
        h.ok = h.ok && (ok || (at.state != Located::Pending && (at.state != Located::Found || at.end >= 0)));
        h.located.push_back(at);
        h.posts.push_back(postOf[n]);
      }
    }
  }

  const SearchOptions& options_;
  const std::vector<const RegisteredEntry*>& entries_;
  const std::vector<TreeFile>& files_;
  const std::vector<PostRecord>& records_;
  const std::vector<std::size_t>& order_;
  std::int32_t rno_;
  std::vector<HeldRun> held_;
  std::vector<HeldPost> posts_;
  std::shared_ptr<SpillFile> spill_;
  RunLocator locator_;
  PostReader reader_;
  std::vector<std::string> heads_;
};

std::vector<const RegisteredEntry*> SelectedEntries(const ThreadRequest& request) {
  std::vector<const RegisteredEntry*> entries;
  for (const auto& entry : request.entries)
    if (entry.selected) entries.push_back(&entry);
  return entries;
}

}  // namespace

ThreadOutcome RunThreadSearch(const ThreadRequest& request, const SearchHooks& hooks, SearchOutput& out,
                              const SearchOptions& options) {
  ThreadOutcome outcome;
  // The passes take the selected entries at once, an archive's members one after another in one read.
  const std::vector<const RegisteredEntry*> entries = SelectedEntries(request);
  const unsigned threads = WorkerCount(options, entries.size());
  const std::size_t capacity = WorkerWindow(options);
  // Reads every file of entry e in window, each with see(files, ok) (ok: the file opened), which
  // says whether to go on, to end, or that the file failed. A failed file, or an archive that cannot
  // be read on, is noted in *stopped and gives false.
  enum class Next { Go, End, Failed };
  auto readEntry = [&](std::size_t e, ByteWindow& window, const std::atomic<bool>& stop, const auto& see,
                       FileStop* stopped) {
    EntryFiles files(options, *entries[e]);
    while (files.Next()) {
      auto inner = files.Open();
      std::unique_ptr<ByteSource> source;
      if (inner) source = std::make_unique<StoppableSource>(std::move(inner), stop);
      const Next next = see(files, source && window.Open(*source));
      window.Close();
      if (next == Next::End) return true;
      if (next == Next::Failed) {
        *stopped = files.Stopped();
        return false;
      }
    }
    if (!files.broken()) return true;
    *stopped = files.Stopped();
    return false;
  };

  // Pass 1: find the post, and its RNo when none was given. The entries are searched at once; the
  // first file that holds the post (or fails) in list order ends the pass.
  std::int32_t rno = request.rno;
  bool found = false;
  {
    struct Find {
      Found found = Found::No;
      std::int32_t rno = -1;
      FileStop stopped;
    };
    FilePass<Find> pass(entries.size(), threads, capacity, options.windowMaxCapacity,
                        [&](std::size_t e, ByteWindow& window, const std::atomic<bool>& stop) {
                          Find f;
                          const bool read = readEntry(
                              e, window, stop,
                              [&](const EntryFiles&, bool ok) {
                                f.rno = request.rno;
                                f.found = ok ? FindNumber(window, request.number, f.rno) : Found::Failed;
                                if (f.found == Found::No) return Next::Go;
                                return f.found == Found::Failed ? Next::Failed : Next::End;
                              },
                              &f.stopped);
                          if (!read) f.found = Found::Failed;
                          return f;
                        });
    for (std::size_t e = 0; e < entries.size(); ++e) {
      Find f = pass.Take(e);
      if (f.found == Found::Yes) {
        found = true;
        rno = f.rno;
      }
      if (f.found == Found::Failed) {
        outcome.whereStopped = std::move(f.stopped.where);
        outcome.whyStopped = std::move(f.stopped.why);
      }
      if (f.found != Found::No) break;
    }
  }
  if (!found) {
    outcome.failure = RequestFailure::NumberNotFound;
    return outcome;
  }

  // Pass 2: every post of that RNo, the entries at once, their records joined in list order.
  bool lost = false;
  std::vector<PostRecord> records;
  std::vector<TreeFile> files;
  {
    struct Collected {
      bool ok = true;
      std::vector<PostRecord> records;  // fileIndex: in the entry's files
      std::vector<std::string> shown;   // the entry's files read
      FileStop stopped;
    };
    FilePass<Collected> pass(entries.size(), threads, capacity, options.windowMaxCapacity,
                             [&](std::size_t e, ByteWindow& window, const std::atomic<bool>& stop) {
                               Collected c;
                               c.ok = readEntry(
                                   e, window, stop,
                                   [&](const EntryFiles& file, bool ok) {
                                     c.shown.push_back(file.shown());
                                     ok = ok &&
                                          Collect(window, rno, static_cast<std::uint32_t>(file.index()), c.records);
                                     return ok ? Next::Go : Next::Failed;
                                   },
                                   &c.stopped);
                               return c;
                             });
    for (std::size_t e = 0; e < entries.size() && !lost; ++e) {
      Collected c = pass.Take(e);
      if (!c.ok) {
        lost = true;
        outcome.whereStopped = std::move(c.stopped.where);
        outcome.whyStopped = std::move(c.stopped.why);
      }
      const auto base = static_cast<std::uint32_t>(files.size());
      for (std::size_t m = 0; m < c.shown.size(); ++m) files.push_back({e, m, std::move(c.shown[m])});
      for (PostRecord& record : c.records) {
        record.fileIndex += base;
        records.push_back(record);
      }
    }
  }
  const auto order = PostsToReport(records, lost ? "/////" : request.number, request.layout == HostLayout::NiftyTree);
  if (!order) {
    outcome.failure = RequestFailure::NumberLost;
    return outcome;
  }

  // Reporting: one read of a file for each run of posts from it; the runs from archives' members
  // read ahead, one read of each archive.
  std::vector<ReportRun> runs;
  for (std::size_t begin = 0; begin < order->size();) {
    const std::uint32_t fileIndex = records[(*order)[begin]].fileIndex;
    std::size_t end = begin;
    while (end < order->size() && records[(*order)[end]].fileIndex == fileIndex) ++end;
    runs.push_back({begin, end, fileIndex});
    begin = end;
  }
  ByteWindow window(WorkerWindow(options), options.windowMaxCapacity);
  ArchiveRuns archiveRuns(options, entries, files, records, *order, rno);
  archiveRuns.Hold(runs, window);
  ReportFiles reportFiles(options, entries);
  FileStop stopped;
  std::unique_ptr<ByteSource> source;
  auto open = [&](const TreeFile& file) {
    window.Close();
    source.reset();
    source = reportFiles.Open(file);
    return source && window.Open(*source);
  };
  outcome = ReportingOutcome(request, rno);
  RunSink sink(out, hooks);
  FileLines lines(sink, outcome.heading, false);
  RunLocator locator;
  PostReader reader;
  std::vector<std::uint32_t> numbers;
  std::vector<Located> located;
  std::vector<std::string> heads(2);
  std::int64_t count = 0;
  for (std::size_t r = 0; r < runs.size() && outcome.end != RunEnd::Error; ++r) {
    numbers.clear();
    for (std::size_t i = runs[r].begin; i < runs[r].end; ++i) numbers.push_back(records[(*order)[i]].messageNumber);
    if (lines.inFile()) lines.CloseFile(count);
    count = 0;
    const TreeFile& file = files[runs[r].file];
    lines.OpenFile(file.shown);
    const HeldRun* held = archiveRuns.Run(r);
    auto fail = [&](const FileStop& why) {
      outcome.end = RunEnd::Error;
      stopped = why;
    };
    if (held ? !held->ok : !open(file) || !locator.Locate(window, rno, numbers, located, [](std::size_t) {})) {
      window.Close();
      fail(held ? held->stopped : reportFiles.Stopped());
      break;
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const Located& at = held ? held->located[i] : located[i];
      if (at.state == Located::Unreadable) {
        fail(held ? held->stopped : reportFiles.Stopped());
        break;
      }
      if (at.state != Located::Found) continue;
      if (held) {
        const HeldPost& post = archiveRuns.Post(held->posts[i]);
        if (!post.read || !archiveRuns.Replay(post, sink)) {
          fail(post.read ? held->stopped : post.stopped);
          break;
        }
        heads[0] = post.first;
        heads[1] = post.second;
      } else if (!reader.Read(window, at.start, at.end, sink, 2, heads)) {
        fail(reportFiles.Stopped());
        break;
      }
      sink.EndPost(heads[0], heads[1],
                   sink.TakesDates() ? PostDateOf(request.layout, heads[0], heads[1]) : std::nullopt);
      ++count;
    }
    window.Close();
  }
  outcome.whereStopped = std::move(stopped.where);
  outcome.whyStopped = std::move(stopped.why);
  lines.Stopped(outcome.end);
  if (lines.inFile()) lines.CloseFile(count);
  outcome.total = lines.End();
  window.Close();
  return outcome;
}

}  // namespace logven::engine
