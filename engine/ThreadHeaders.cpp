#include "ThreadHeaders.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "EntryFiles.h"
#include "Workers.h"
#include "searcher/ByteWindow.h"
#include "searcher/NumberedLines.h"
#include "searcher/PostBoundaries.h"

namespace logven::engine {

std::uint32_t HeaderLineKey(std::string_view line) {
  // Eight bytes at a step: a search may hand millions of lines to be keyed when it ends. The last step
  // takes the line's last eight bytes, over bytes taken already if need be.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ line.size();
  std::uint64_t word = 0;
  if (line.size() < 8) {
    std::memcpy(&word, line.data(), line.size());
  } else {
    for (std::size_t i = 0; i + 8 < line.size(); i += 8) {
      std::memcpy(&word, line.data() + i, 8);
      h = (h ^ word) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    std::memcpy(&word, line.data() + line.size() - 8, 8);
  }
  h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::uint32_t ThreadHeaderNotes::GroupOf(std::int32_t rno) {
  // RNos are small numbers, and a log's posts take turns among a few: a table for them, a map beyond.
  const bool small = rno >= 0 && rno < kSmallRnos;
  if (small && rno < static_cast<std::int32_t>(smallGroups_.size()) && smallGroups_[rno] != kGroups)
    return smallGroups_[rno];
  auto group = groups_.find(rno);
  if (group == groups_.end()) {
    if (into_.rnos.size() >= kGroups) return kGroups;  // beyond any real log
    group = groups_.emplace(rno, static_cast<std::uint32_t>(into_.rnos.size())).first;
    into_.rnos.push_back(rno);
  }
  if (small) {
    if (rno >= static_cast<std::int32_t>(smallGroups_.size()))
      smallGroups_.resize(static_cast<std::size_t>(rno) + 1, kGroups);
    smallGroups_[rno] = group->second;
  }
  return group->second;
}

void ThreadHeaderNotes::Note(std::uint32_t fileIndex, std::uint64_t offset, std::string_view first,
                             std::string_view second) {
  const auto rno = RNo(second);
  if (!rno) return;
  const std::uint32_t group = GroupOf(*rno);
  if (group == kGroups) return;
  into_.places.push_back(ThreadHeaders::PlaceOf(fileIndex, offset));
  into_.keys.push_back(ThreadKey(group, *FiveDigitNumber(MessageNumber(first))));
  const auto parent = ParentNumber(second);
  into_.parents.push_back(parent ? *FiveDigitNumber(*parent) : kNoParent);
  into_.lineKeys.push_back(HeaderLineKey(first));
}

void ThreadHeaderNotes::Reserve(std::size_t headers) {
  into_.places.reserve(headers);
  for (auto* v : {&into_.keys, &into_.parents, &into_.lineKeys}) v->reserve(headers);
}

void ThreadHeaderNotes::Append(std::uint32_t fileIndex, ThreadHeaders&& file) {
  std::vector<std::uint32_t> groupOf(file.rnos.size());
  for (std::size_t g = 0; g < file.rnos.size(); ++g) groupOf[g] = GroupOf(file.rnos[g]);
  const std::size_t n = file.size();
  const std::uint64_t offsetMask = (std::uint64_t{1} << ThreadHeaders::kOffsetBits) - 1;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t group = groupOf[GroupOfKey(file.keys[i])];
    if (group == kGroups) continue;
    into_.places.push_back(ThreadHeaders::PlaceOf(fileIndex, file.places[i] & offsetMask));
    into_.keys.push_back(ThreadKey(group, NumberOfKey(file.keys[i])));
    into_.parents.push_back(file.parents[i]);
    into_.lineKeys.push_back(file.lineKeys[i]);
  }
  for (ThreadHeaders::Copy& copy : file.copies) {
    copy.file = fileIndex;
    into_.copies.push_back(std::move(copy));
  }
  file = {};
}

namespace {

// A source whose bytes, as they are read, are kept in a file too (a member or a converted log, whose
// text is on no disk): the tree shows its headers from there. The source is read once, in order; the
// texts of several sources go one after another into one file.
class KeptSource : public ByteSource {
 public:
  KeptSource(std::unique_ptr<ByteSource> inner, SpillFile& into, bool& failed)
      : inner_(std::move(inner)), into_(into), failed_(failed) {}
  std::int64_t Read(char* out, std::size_t n) override {
    const std::int64_t got = inner_->Read(out, n);
    if (got > 0 && !failed_ && !into_.Append(out, static_cast<std::size_t>(got))) failed_ = true;
    return got;
  }
  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override { return inner_->ReadAt(offset, out, n); }
  // No view: every byte goes through Read.

 private:
  std::unique_ptr<ByteSource> inner_;
  SpillFile& into_;
  bool& failed_;
};

// The headers of one file, each noted apart (its own groups, file index 0).
struct FileHeaders {
  ThreadHeaders headers;
  bool whole = false;
};

// The headers of the files of one entry (an archive's members one after another, in one read of it).
// A file that cannot be read is noted as such (an archive that cannot be read on, as one more).
// texts: where the texts of members and converted logs are kept (one file for all of a worker's, so
// that an archive of thousands of members takes one descriptor); made when first needed, and let go
// when a write to it fails.
std::vector<FileHeaders> ReadEntryHeaders(const SearchOptions& options, const RegisteredEntry& entry,
                                          ByteWindow& window, const StopToken& stop,
                                          std::shared_ptr<SpillFile>& texts) {
  std::vector<FileHeaders> files;
  EntryFiles entryFiles(options, entry);
  while (!stop.StopRequested() && entryFiles.Next()) {
    FileHeaders& file = files.emplace_back();
    ThreadHeaderNotes notes(file.headers);
    std::unique_ptr<ByteSource> source = entryFiles.Open();
    bool keptFailed = false;
    const bool kept = source && entryFiles.copied();
    if (kept) {
      if (!texts) texts = SpillFile::Open();
      ThreadHeaders::Copy copy;
      if (entryFiles.inArchive()) copy.member = static_cast<std::int64_t>(entryFiles.index());
      copy.text = texts;
      copy.base = texts ? texts->size() : 0;
      file.headers.copies.push_back(std::move(copy));
      if (texts) source = std::make_unique<KeptSource>(std::move(source), *texts, keptFailed);
    }
    file.whole = source && window.Open(*source);
    if (file.whole) {
      NumberedLines lines(window);
      bool stopped = false;
      file.whole = lines.Headers([&](NumberedLines::Offset l, std::string_view line, std::string_view second) {
        if (stop.StopRequested()) {  // soon, also in a long file
          stopped = true;
          return false;
        }
        notes.Note(0, static_cast<std::uint64_t>(l), line, second);
        return true;
      }) && !stopped;
    }
    window.Close();
    if (kept && texts) {
      ThreadHeaders::Copy& copy = file.headers.copies.back();
      copy.length = texts->size() - copy.base;
      if (keptFailed) {  // the text is not whole: its headers show no fields, the next text starts afresh
        copy.text = nullptr;
        texts = nullptr;
      }
    }
    if (!file.whole && entryFiles.broken()) break;  // an archive that cannot be read on
  }
  if (entryFiles.broken() && (files.empty() || files.back().whole)) files.emplace_back();  // the rest unread
  return files;
}

}  // namespace

ThreadHeaders ReadThreadHeaders(const std::vector<RegisteredEntry>& entries, const SearchOptions& options,
                                StopToken stop) {
  std::vector<const RegisteredEntry*> selected;
  for (const RegisteredEntry& entry : entries)
    if (entry.selected) selected.push_back(&entry);
  // The entries are read on the cores, each into headers of its own; an entry joins the others as
  // soon as those before it have, so that few are held apart at once.
  struct Entry {
    std::vector<FileHeaders> files;
    bool done = false;
  };
  std::vector<Entry> read(selected.size());
  ThreadHeaders out;
  ThreadHeaderNotes notes(out);
  std::mutex mutex;
  std::size_t joined = 0;
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  auto join = [&] {  // under mutex
    for (; joined < read.size() && read[joined].done; ++joined) {
      for (FileHeaders& file : read[joined].files) {
        const auto fileIndex = static_cast<std::uint32_t>(out.paths.size());
        out.paths.push_back(selected[joined]->path);
        if (!file.whole) out.unreadable.push_back(fileIndex);
        const std::size_t need = out.size() + file.headers.size();
        if (need > out.places.capacity()) {  // room for the entries to come at the rate of those so far
          const std::size_t left = read.size() - joined - 1;
          notes.Reserve(need + need / (joined + 1) * left + need / 8);
        }
        notes.Append(fileIndex, std::move(file.headers));
      }
      read[joined].files = {};
    }
  };
  auto work = [&] {
    try {
      ByteWindow window(WorkerWindow(options), options.windowMaxCapacity);
      std::shared_ptr<SpillFile> texts;
      for (std::size_t e; (e = next++) < read.size();) {
        if (stop.StopRequested()) break;
        std::vector<FileHeaders> files = ReadEntryHeaders(options, *selected[e], window, stop, texts);
        const std::lock_guard lock(mutex);
        read[e].files = std::move(files);
        read[e].done = true;
        join();
      }
    } catch (...) {
      const std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
      next = read.size();  // the others stop at their next entry
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < WorkerCount(options, read.size()); ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
  if (failure) std::rethrow_exception(failure);
  return out;  // after a stop request: the entries before the first one not read
}

HeaderFields NiftyHeaderFields(std::string_view first) {
  auto field = [&first]() {
    const std::size_t from = first.find_first_not_of(' ');
    if (from == std::string_view::npos) return std::string_view();
    first.remove_prefix(from);
    const std::size_t to = std::min(first.find(' '), first.size());
    const std::string_view f = first.substr(0, to);
    first.remove_prefix(to);
    return f;
  };
  HeaderFields fields;
  field();  // number/count
  fields.id = field();
  fields.handle = field();
  const std::size_t from = first.find_first_not_of(' ');
  fields.title = from == std::string_view::npos ? std::string_view() : first.substr(from);
  while (!fields.title.empty() && fields.title.back() == ' ') fields.title.remove_suffix(1);
  return fields;
}

}  // namespace logven::engine
