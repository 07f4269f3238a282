#pragma once
// The files of one registered entry, opened one after another: a registered file, or the members of a
// registered archive in its order, all in one read of the archive.
#include <cstddef>
#include <memory>
#include <string>

#include "RunTypes.h"
#include "Workers.h"
#include "searcher/ByteSource.h"
#include "searcher/LogSource.h"
#include "sink/RunSink.h"

namespace logven::engine {

// Where and why a file stopped the search, as ThreadOutcome gives them.
struct FileStop {
  std::string where, why;
};

// The files of one selected entry, opened one after another: a registered file, or the members of a
// registered archive in its order, all in one read of the archive. Each file is read as a log in
// Shift-JIS (logs in other encodings converted as they are read): the numbers and columns of the
// headers are those of the Shift-JIS text.
class EntryFiles {
 public:
  static constexpr std::size_t kNone = ~std::size_t{0};

  EntryFiles(const SearchOptions& options, const RegisteredEntry& entry) : options_(options), entry_(entry) {
    if (options.archives.Holds(entry)) members_ = options.archives.open(entry);
  }

  // Goes on to the next file; false past the last one, and when the archive cannot be read on
  // (broken() then).
  bool Next() {
    failure_ = OpenedLog::Failure::None;
    const bool next = members_ ? members_->Next() : index_ == kNone;
    if (next) index_ = index_ == kNone ? 0 : index_ + 1;
    return next;
  }
  // The current file, in the entry's order from 0.
  std::size_t index() const { return index_; }
  bool broken() const { return members_ && !members_->why().empty(); }
  std::string shown() const { return members_ ? members_->shownName() : EntryName(entry_); }

  // The current file's bytes; null when they cannot be read (where() and why() say so).
  std::unique_ptr<ByteSource> Open() {
    OpenedLog log = OpenLog(members_ ? members_->Open() : OpenEntry(options_, entry_), options_.converters, false);
    failure_ = log.failure;
    converted_ = log.found != LogEncoding::ShiftJis;
    return std::move(log.source);
  }
  // The file opened is a member of an archive, or was converted: its places are those of a Shift-JIS
  // text that is not on the disk.
  bool copied() const { return members_ || converted_; }
  bool inArchive() const { return members_ != nullptr; }
  // The file that failed (an archive's member: "ARCHIVE|MEMBER") and why, in Japanese; why is empty
  // for a registered file the system could not read, whose reason the opener keeps.
  std::string where() const { return members_ ? members_->messageName() : entry_.path; }
  std::string why() const {
    const std::string text = OpenedLogFailureText(failure_);
    return text.empty() && members_ ? members_->why() : text;
  }
  // The current file (or the archive) stopped the search: where and why, as ThreadOutcome gives them.
  FileStop Stopped() const {
    FileStop stop{std::string(), why()};
    if (stop.why.empty() && members_) stop.why = kRunLimitsText;
    if (!stop.why.empty()) stop.where = where();
    return stop;
  }

 private:
  const SearchOptions& options_;
  const RegisteredEntry& entry_;
  std::unique_ptr<MemberList> members_;  // null: a registered file
  std::size_t index_ = kNone;
  OpenedLog::Failure failure_ = OpenedLog::Failure::None;
  bool converted_ = false;
};

}  // namespace logven::engine
