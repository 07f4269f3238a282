#include "LogCopy.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "archive/LogConverters.h"
#include "engine/SystemErrorText.h"
#include "engine/WriteAll.h"
#include "engine/searcher/LogSource.h"
#include "shiftjis/ShiftJisText.h"
#ifdef LOGVEN_ARCHIVES
#include "archive/ArchiveMembers.h"
#include "archive/ArchiveNames.h"
#endif

namespace logven::notepad {

namespace {

constexpr std::size_t kBlock = std::size_t{256} << 10;

// A temporary file, out of its folder as soon as it is open (or once it is given up).
class TempFile {
 public:
  TempFile() {
    std::string pattern = QFile::encodeName(QDir::tempPath()).toStdString() + "/logven-log-XXXXXX";
    fd_ = ::mkstemp(pattern.data());
    error_ = fd_ < 0 ? errno : 0;
    if (fd_ >= 0) path_ = pattern;
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool Write(const char* data, std::size_t n) {
    if (fd_ < 0) return false;
    if (engine::WriteAll(fd_, data, n)) return true;
    error_ = errno;
    return false;
  }
  // The bytes written, open for the display; the name is gone from the folder then.
  std::shared_ptr<FileSource> Open() {
    if (fd_ < 0) return nullptr;
    OpenFailure failure;
    std::shared_ptr<FileSource> file = FileSource::open(path_, &failure);
    if (!file) error_ = failure.errnum;
    return file;
  }
  std::string Why() const { return engine::SystemErrorText(error_); }

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string path_;
};

// Copies a log's Shift-JIS text into out; false when it could not be read or written (readFailed
// tells which).
bool CopyText(engine::ByteSource& text, TempFile& out, bool& readFailed) {
  std::vector<char> block(kBlock);
  while (true) {
    const std::int64_t got = text.Read(block.data(), block.size());
    readFailed = got < 0;
    if (got <= 0) return got == 0;
    if (!out.Write(block.data(), static_cast<std::size_t>(got))) return false;
  }
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

#ifdef LOGVEN_ARCHIVES
LogCopy CopyMembers(const std::string& path, std::optional<std::int64_t> member) {
  LogCopy log;
  const engine::TextConverters converters = archive::LogConverters();
  const auto members = archive::OpenMembers(path, shiftjis::Utf8ToShiftJisLenient(FileNameOf(path)));
  TempFile out;
  auto fail = [&](std::string where, std::string why) {
    log.where = std::move(where);
    log.why = std::move(why);
    return log;
  };
  std::int64_t k = -1;
  bool shown = false;
  while (!shown && members->Next()) {
    if (member && ++k != *member) continue;
    if (!member) {
      const std::string line = "[" + members->shownName() + "]\r\n";
      if (!out.Write(line.data(), line.size())) return fail(path, out.Why());
    }
    engine::OpenedLog opened = engine::OpenLog(members->Open(), converters, false);
    if (!opened.source) {
      const std::string why = engine::OpenedLogFailureText(opened.failure);
      return fail(members->messageName(), why.empty() ? members->why() : why);
    }
    bool readFailed = false;
    if (!CopyText(*opened.source, out, readFailed))
      return readFailed ? fail(members->messageName(), members->why()) : fail(path, out.Why());
    if (member) {
      shown = true;
      log.member = members->messageName().substr(path.size() + 1);
      if (opened.found != text::LogEncoding::ShiftJis) log.convertedFrom = opened.found;
    }
  }
  if (!members->why().empty()) return fail(members->messageName(), members->why());
  if (member && !shown) return fail(path, "書庫の中にそのファイルがありません");
  log.copy = out.Open();
  if (!log.copy) return fail(path, out.Why());
  return log;
}
#endif

}  // namespace

bool isArchiveLog(const std::string& path) {
#ifdef LOGVEN_ARCHIVES
  return archive::IsArchivePath(path);
#else
  (void)path;
  return false;
#endif
}

LogCopy copyLogText(const std::string& path, std::optional<std::int64_t> member) {
#ifdef LOGVEN_ARCHIVES
  if (isArchiveLog(path)) return CopyMembers(path, member);
#endif
  LogCopy log;
  const engine::TextConverters converters = archive::LogConverters();
  engine::OpenedLog opened = engine::OpenLog(engine::OpenFileSource(path), converters, false);
  // A log in Shift-JIS, or in no encoding, is shown as it is; so is a file that cannot be read,
  // which the display then names as it names any.
  if (!opened.source || opened.found == text::LogEncoding::ShiftJis) return log;
  TempFile out;
  bool readFailed = false;
  if (CopyText(*opened.source, out, readFailed)) log.copy = out.Open();
  if (!log.copy) {
    log.where = path;
    log.why = readFailed ? engine::SystemErrorText(EIO) : out.Why();
    return log;
  }
  log.convertedFrom = opened.found;
  return log;
}

}  // namespace logven::notepad
