#include "archive/LogTextReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "archive/LogConverters.h"
#include "engine/SystemErrorText.h"
#include "engine/searcher/LogSource.h"
#include "engine/searcher/MemberList.h"
#include "shiftjis/ShiftJisText.h"
#ifdef LOGVEN_ARCHIVES
#include "archive/ArchiveMembers.h"
#include "archive/ArchiveNames.h"
#endif

namespace logven::archive {

namespace {

// The converting sources keep the converters they were given: these live as long as the program.
const engine::TextConverters& Converters() {
  static const engine::TextConverters converters = LogConverters();
  return converters;
}

// A log's bytes, counted as they are taken, to tell how far a reader has come.
class CountedSource : public engine::ByteSource {
 public:
  CountedSource(std::unique_ptr<engine::ByteSource> inner, std::shared_ptr<std::atomic<std::int64_t>> taken)
      : inner_(std::move(inner)), taken_(std::move(taken)) {}
  std::int64_t Read(char* out, std::size_t n) override {
    const std::int64_t got = inner_->Read(out, n);
    if (got > 0) *taken_ += got;
    return got;
  }
  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override { return inner_->ReadAt(offset, out, n); }
  InPlace View(std::int64_t offset, std::size_t n) override {
    const InPlace view = inner_->View(offset, n);
    if (view.data) *taken_ = std::max<std::int64_t>(*taken_, offset + static_cast<std::int64_t>(view.size));
    return view;
  }

 private:
  std::unique_ptr<engine::ByteSource> inner_;
  std::shared_ptr<std::atomic<std::int64_t>> taken_;
};

#ifdef LOGVEN_ARCHIVES
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
#endif

}  // namespace

LogTextReader::LogTextReader(const std::string& path, std::optional<std::int64_t> member) : path_(path) {
#ifdef LOGVEN_ARCHIVES
  if (IsArchivePath(path)) {
    converts_ = true;
    wholeArchive_ = !member;
    members_ = OpenMembers(path, shiftjis::Utf8ToShiftJisLenient(FileNameOf(path)));
    // The member asked for (the first of the whole archive): the archive is read up to it here.
    bool found = false;
    for (std::int64_t k = 0; !found && members_->Next(); ++k) found = k == member.value_or(0);
    if (!found && !members_->why().empty()) {
      Fail(members_->messageName(), members_->why());
    } else if (!found && member) {
      Fail(path, "書庫の中にそのファイルがありません");
    } else if (found && OpenMember() && member) {
      member_ = members_->messageName().substr(path.size() + 1);
    }
    return;  // an archive without files gives an empty text
  }
#endif
  taken_ = std::make_shared<std::atomic<std::int64_t>>(0);
  std::unique_ptr<engine::ByteSource> file = engine::OpenFileSource(path);
  struct stat st;
  if (file && ::stat(path.c_str(), &st) == 0) size_ = st.st_size;
  if (file) file = std::make_unique<CountedSource>(std::move(file), taken_);
  engine::OpenedLog opened = engine::OpenLog(std::move(file), Converters(), false);
  // A log in Shift-JIS, or in no encoding, is shown as it is; so is a file that cannot be read,
  // which a program then names as it names any.
  if (!opened.source || opened.found == text::LogEncoding::ShiftJis) return;
  converts_ = true;
  text_ = std::move(opened.source);
  convertedFrom_ = opened.found;
}

LogTextReader::~LogTextReader() {
  text_.reset();  // a member's bytes go before their archive
}

bool LogTextReader::Fail(std::string where, std::string why) {
  where_ = std::move(where);
  why_ = std::move(why);
  return false;
}

bool LogTextReader::OpenMember() {
  // The line comes before the member's text, or before the failure that names it.
  if (wholeArchive_) pending_ = "[" + members_->shownName() + "]\r\n";
  engine::OpenedLog opened = engine::OpenLog(members_->Open(), Converters(), false);
  if (!opened.source) {
    const std::string why = engine::OpenedLogFailureText(opened.failure);
    return Fail(members_->messageName(), why.empty() ? members_->why() : why);
  }
  if (!wholeArchive_ && opened.found != text::LogEncoding::ShiftJis) convertedFrom_ = opened.found;
  text_ = std::move(opened.source);
  return true;
}

std::int64_t LogTextReader::Read(char* out, std::size_t n) {
  while (true) {
    if (!pending_.empty()) {
      const std::size_t k = std::min(n, pending_.size());
      std::memcpy(out, pending_.data(), k);
      pending_.erase(0, k);
      return static_cast<std::int64_t>(k);
    }
    if (!why_.empty()) return -1;
    if (!text_) return 0;
    const std::int64_t got = text_->Read(out, n);
    if (got > 0) return got;
    if (got < 0) {
      const std::string why = members_ ? members_->why() : std::string();
      Fail(members_ ? members_->messageName() : path_, why.empty() ? engine::SystemErrorText(EIO) : why);
      return -1;
    }
    text_.reset();
    // The next file of a whole archive, after the line that names it.
    if (!wholeArchive_) return 0;
    if (members_->Next()) {
      OpenMember();
    } else if (!members_->why().empty()) {
      Fail(members_->messageName(), members_->why());
    }
  }
}

std::optional<double> LogTextReader::share() const {
  if (!taken_ || size_ <= 0) return std::nullopt;
  return std::min(1.0, static_cast<double>(*taken_) / static_cast<double>(size_));
}

}  // namespace logven::archive
