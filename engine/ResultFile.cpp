#include "ResultFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "DecimalInt.h"
#include "FileIdentity.h"
#include "JapaneseTexts.h"
#include "SystemErrorText.h"
#include "WriteAll.h"
#include "sink/SpillFile.h"
#include "sink/TextSpool.h"

namespace logven::engine {

namespace {

void TwoDigits(std::string& out, int v) {
  out += static_cast<char>('0' + (v / 10) % 10);
  out += static_cast<char>('0' + v % 10);
}
}  // namespace

int StoredVersionNumber(std::string_view storedVersion) {
  return DecimalInt32(storedVersion).value_or(kMissingVersion);
}

std::string VersionLabel(std::string_view storedVersion) {
  const int v = StoredVersionNumber(storedVersion);
  if (v == kMissingVersion) return "?.?";
  return std::to_string(v / 10) + "." + std::to_string(v % 10);
}

LocalDateTime CurrentLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string ResultHeaderLine(std::string_view versionLabel, const LocalDateTime& now) {
  std::string line(texts::kResultTitle);
  line += versionLabel;
  line += texts::kByVelko;
  TwoDigits(line, now.year % 100);
  line += '/';
  TwoDigits(line, now.month);
  line += '/';
  TwoDigits(line, now.day);
  line += ' ';
  line += texts::kDayNames.substr(static_cast<std::size_t>(now.weekday % 7) * 2, 2);
  line += ' ';
  TwoDigits(line, now.hour);
  line += ':';
  TwoDigits(line, now.minute);
  line += ':';
  TwoDigits(line, now.second);
  line += ' ';
  return line;
}

std::string ResultFilePath(std::string_view appDir) {
  return std::string(appDir) + std::string(kResultFileName);
}

OldResultRelease::OldResultRelease(const std::string& path, const std::vector<RegisteredEntry>& entries) {
  // Only a plain file is let go early: a link, a device or a pipe named as the result is not. While
  // this descriptor is open, removing the name is quick: the system frees the file's pages and
  // blocks only when the last descriptor closes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st;
  const auto searched = [&st](const RegisteredEntry& e) {
    return e.selected && IdentityOf(e.path).SameFile(IdentityOf(st));
  };
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::any_of(entries.begin(), entries.end(), searched) ||
      ::unlink(path.c_str()) != 0) {
    ::close(fd);
    return;
  }
  closer_ = std::thread([fd] { ::close(fd); });
}

OldResultRelease::~OldResultRelease() {
  if (closer_.joinable()) closer_.join();
}

bool WriteResultFile(const std::string& path, const TextSpool& summary, const TextSpool& result,
                     std::string_view versionLabel, const LocalDateTime& now, std::string* error,
                     std::uint64_t* resultTextStart) {
  static std::atomic<unsigned> counter{0};
  auto fail = [&](const std::string& what, int err) {
    if (error) *error = what + ": " + SystemErrorText(err);
    return false;
  };
  if (!summary.ok() || !result.ok()) return fail(path, EIO);
  const std::string temp = path + ".~" + std::to_string(::getpid()) + "." + std::to_string(counter++);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail(path, errno);
  const std::string head = ResultHeaderLine(versionLabel, now) + "\r\n\r\n";
  // The room for the whole file is taken at once: a disk too full for it says so before a gigabyte is
  // written, and the writing does not have to find room page by page. Where the file system cannot,
  // the file grows as it is written.
  const auto total = static_cast<off_t>(head.size() + summary.size() + 2 + result.size());
  bool ok = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, total) == 0 || errno != ENOSPC;
  if (ok) errno = 0;
  ok = ok && WriteAll(fd, head.data(), head.size()) && summary.CopyTo(fd) && WriteAll(fd, "\r\n", 2) &&
       result.CopyTo(fd);
  int err = ok ? 0 : (errno ? errno : EIO);
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  // The old file goes first: ext4 writes a file renamed over another out to disk at once (against
  // a crash leaving it empty), which holds up a run with a result as large as its logs for seconds.
  // Unless OldResultRelease let it go already, the old file is only removed once the new one is whole.
  if (ok) ::unlink(path.c_str());
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail(path, err);
  }
  if (resultTextStart) *resultTextStart = head.size() + summary.size() + 2;
  return true;
}

}  // namespace logven::engine
