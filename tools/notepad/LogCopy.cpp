#include "LogCopy.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "archive/LogConverters.h"
#include "engine/SystemErrorText.h"
#include "engine/WriteAll.h"
#include "engine/searcher/LogSource.h"
#include "engine/searcher/MemberList.h"
#include "shiftjis/LineEnds.h"
#include "shiftjis/ShiftJisText.h"
#ifdef LOGVEN_ARCHIVES
#include "archive/ArchiveMembers.h"
#include "archive/ArchiveNames.h"
#endif

namespace logven::notepad {

namespace {

constexpr std::size_t kBlock = std::size_t{256} << 10;

// The converting sources keep the converters they were given: these live as long as the program.
const engine::TextConverters& Converters() {
  static const engine::TextConverters converters = archive::LogConverters();
  return converters;
}

// A temporary file, open for writing and for the display, and out of its folder before anything is
// written to it.
class TempFile {
 public:
  TempFile() {
    std::string pattern = QFile::encodeName(QDir::tempPath()).toStdString() + "/logven-log-XXXXXX";
    fd_ = ::mkstemp(pattern.data());
    error_ = fd_ < 0 ? errno : 0;
    if (fd_ < 0) return;
    OpenFailure failure;
    file_ = FileSource::open(pattern, &failure);
    if (!file_) error_ = failure.errnum;
    ::unlink(pattern.c_str());
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // The copy as the display reads it; null when it could not be made (Why says why).
  const std::shared_ptr<FileSource>& file() const { return file_; }
  bool Write(const char* data, std::size_t n) {
    if (engine::WriteAll(fd_, data, n)) return true;
    error_ = errno;
    return false;
  }
  std::string Why() const { return engine::SystemErrorText(error_); }

 private:
  int fd_ = -1;
  int error_ = 0;
  std::shared_ptr<FileSource> file_;
};

// A log's bytes, counted as they are taken, to tell how far the copy has come.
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

// What the copy reads: the first log's Shift-JIS text, and for a whole archive the members after it,
// each after the line that names it.
struct Work {
  std::string path;                             // the log, or the archive (UTF-8 for messages; bytes on disk)
  std::unique_ptr<engine::MemberList> members;  // an archive's: the text is its current member
  bool wholeArchive = false;
  std::string firstLine;                     // written before the text
  std::unique_ptr<engine::ByteSource> text;  // null: nothing to copy (an archive without files)
  // How much of the log has been read, and its size (a loose log); null when not known.
  std::shared_ptr<const std::atomic<std::int64_t>> taken;
  std::int64_t size = 0;
};

class ThreadCopier : public LogCopier {
 public:
  ThreadCopier(std::unique_ptr<TempFile> out, Work work) : out_(std::move(out)), work_(std::move(work)) {
    thread_ = std::thread([this] { run(); });
  }
  ~ThreadCopier() override {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  ThreadCopier(const ThreadCopier&) = delete;
  ThreadCopier& operator=(const ThreadCopier&) = delete;

  std::int64_t ready() const override { return ready_; }
  std::optional<double> share() const override {
    if (!work_.taken || work_.size <= 0) return std::nullopt;
    return std::min(1.0, static_cast<double>(*work_.taken) / static_cast<double>(work_.size));
  }
  bool done() const override { return done_; }
  void stop() override { stop_ = true; }
  std::string where() const override { return done_ ? where_ : std::string(); }
  std::string why() const override { return done_ ? why_ : std::string(); }

 private:
  void run() {
    copyAll();
    ready_ = written_;
    done_ = true;
  }

  void copyAll() {
    engine::MemberList* members = work_.members.get();
    if (!work_.text) return;
    if (!work_.firstLine.empty() && !put(work_.firstLine)) return;
    if (!copyText(*work_.text)) return;
    if (!work_.wholeArchive) return;
    while (!stop_ && members->Next()) {
      if (!put("[" + members->shownName() + "]\r\n")) return;
      work_.text.reset();
      engine::OpenedLog opened = engine::OpenLog(members->Open(), Converters(), false);
      if (!opened.source) {
        const std::string why = engine::OpenedLogFailureText(opened.failure);
        fail(members->messageName(), why.empty() ? members->why() : why);
        return;
      }
      work_.text = std::move(opened.source);
      if (!copyText(*work_.text)) return;
    }
    if (!stop_ && !members->why().empty()) fail(members->messageName(), members->why());
  }

  // One log's text, to its end or until asked to stop; false when it could not be read or written.
  bool copyText(engine::ByteSource& text) {
    std::vector<char> block(kBlock);
    while (!stop_) {
      const std::int64_t got = text.Read(block.data(), block.size());
      if (got == 0) return true;
      if (got < 0) {
        if (stop_) return false;
        if (!work_.members) return fail(work_.path, engine::SystemErrorText(EIO));
        const std::string why = work_.members->why();
        return fail(work_.members->messageName(), why.empty() ? engine::SystemErrorText(EIO) : why);
      }
      if (!put(std::string_view(block.data(), static_cast<std::size_t>(got)))) return false;
    }
    return false;
  }

  bool put(std::string_view bytes) {
    if (!out_->Write(bytes.data(), bytes.size())) return fail(work_.path, out_->Why());
    const std::size_t whole = wholeLinesEnd(bytes.data(), bytes.size());
    written_ += static_cast<std::int64_t>(bytes.size());
    if (whole > 0) ready_ = written_ - static_cast<std::int64_t>(bytes.size() - whole);
    return true;
  }

  bool fail(std::string where, std::string why) {
    where_ = std::move(where);
    why_ = std::move(why);
    return false;
  }

  std::unique_ptr<TempFile> out_;
  Work work_;
  std::int64_t written_ = 0;  // the thread's own
  std::string where_, why_;   // read once done_ is set
  std::atomic<std::int64_t> ready_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

LogCopy Failed(std::string where, std::string why) {
  LogCopy log;
  log.where = std::move(where);
  log.why = std::move(why);
  return log;
}

// Starts the copy of work into a new temporary file.
LogCopy StartCopy(Work work) {
  auto out = std::make_unique<TempFile>();
  if (!out->file()) return Failed(work.path, out->Why());
  LogCopy log;
  log.copy = out->file();
  log.copier = std::make_unique<ThreadCopier>(std::move(out), std::move(work));
  return log;
}

#ifdef LOGVEN_ARCHIVES
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

LogCopy CopyMembers(const std::string& path, std::optional<std::int64_t> member) {
  Work work;
  work.path = path;
  work.wholeArchive = !member;
  work.members = archive::OpenMembers(path, shiftjis::Utf8ToShiftJisLenient(FileNameOf(path)));
  engine::MemberList& members = *work.members;
  // The member asked for (the first for the whole archive): the archive is read up to it here.
  bool found = false;
  for (std::int64_t k = 0; !found && members.Next(); ++k) found = k == member.value_or(0);
  if (!found && !members.why().empty()) return Failed(members.messageName(), members.why());
  if (!found && member) return Failed(path, "書庫の中にそのファイルがありません");
  if (!found) return StartCopy(std::move(work));  // an archive without files shows nothing
  engine::OpenedLog opened = engine::OpenLog(members.Open(), Converters(), false);
  if (!opened.source) {
    const std::string why = engine::OpenedLogFailureText(opened.failure);
    return Failed(members.messageName(), why.empty() ? members.why() : why);
  }
  if (!member) work.firstLine = "[" + members.shownName() + "]\r\n";
  const std::string memberName = members.messageName().substr(path.size() + 1);
  work.text = std::move(opened.source);
  LogCopy log = StartCopy(std::move(work));
  if (member && log.copy) {
    log.member = memberName;
    if (opened.found != text::LogEncoding::ShiftJis) log.convertedFrom = opened.found;
  }
  return log;
}
#endif

}  // namespace

std::size_t wholeLinesEnd(const char* bytes, std::size_t n) {
  // A CR at the very end may be the first half of a CR LF.
  std::size_t i = n > 0 && bytes[n - 1] == '\r' ? n - 1 : n;
  while (i > 0 && !text::IsLineEnd(bytes[i - 1])) --i;
  return i;
}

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
  auto taken = std::make_shared<std::atomic<std::int64_t>>(0);
  std::unique_ptr<engine::ByteSource> file = engine::OpenFileSource(path);
  struct stat st;
  const std::int64_t size = file && ::stat(path.c_str(), &st) == 0 ? st.st_size : 0;
  if (file) file = std::make_unique<CountedSource>(std::move(file), taken);
  engine::OpenedLog opened = engine::OpenLog(std::move(file), Converters(), false);
  // A log in Shift-JIS, or in no encoding, is shown as it is; so is a file that cannot be read,
  // which the display then names as it names any.
  if (!opened.source || opened.found == text::LogEncoding::ShiftJis) return {};
  Work work;
  work.path = path;
  work.text = std::move(opened.source);
  work.taken = std::move(taken);
  work.size = size;
  LogCopy log = StartCopy(std::move(work));
  if (log.copy) log.convertedFrom = opened.found;
  return log;
}

}  // namespace logven::notepad
