/*
 * Copies a log's converted Shift-JIS text into an unnamed temporary file on a thread of its own,
 * so the display can read that file while it grows. copyLogText opens the reader and returns early
 * on a failure or when the text needs no conversion. Otherwise it makes a TempFile and hands it,
 * with the reader, to a ThreadCopier, whose thread starts in its constructor and reads kBlock
 * bytes at a time. Through the atomic ready_ the thread publishes only the length up to the last
 * whole line, and it sets done_ last; where_ and why_ may be read after that. Destroying the
 * copier sets stop_ and joins the thread.
 */
#include "LogCopy.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "archive/LogTextReader.h"
#include "engine/SystemErrorText.h"
#include "engine/WriteAll.h"
#include "shiftjis/LineEnds.h"

namespace logven::notepad {

namespace {

// 256 << 10 is 262144 bytes, the size of each read and write the copier makes.
constexpr std::size_t kBlock = std::size_t{256} << 10;

// A temporary file, open for writing and for the display, and out of its folder before anything is
// written to it.
class TempFile {
 public:
  // mkstemp fills in the XXXXXX with a unique name and opens it for writing. The same name is
  // opened a second time for the display, and only then unlinked, so both descriptors outlive the
  // name. error_ takes errno from mkstemp, or the open failure.
  TempFile() {
    std::string pattern = QFile::encodeName(QDir::tempPath()).toStdString() + "/logven-log-XXXXXX";
    fd_ = ::mkstemp(pattern.data());
    error_ = fd_ < 0 ? errno : 0;
    if (fd_ < 0) return;
    OpenFailure failure;
    // The display's FileSource opens by name, so it has to come before the unlink. A failure
    // leaves file_ null and puts its errno in error_.
    file_ = FileSource::open(pattern, &failure);
    if (!file_) error_ = failure.errnum;
    ::unlink(pattern.c_str());
  }
  // Only the write descriptor is closed here; the display's FileSource, shared through file(),
  // stays open for as long as some shared_ptr still holds it.
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // The copy as the display reads it; null when it could not be made (Why says why).
  const std::shared_ptr<FileSource>& file() const { return file_; }
  // On a failed write errno is kept for Why(); the copier stops at the first failure.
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

class ThreadCopier : public LogCopier {
 public:
  ThreadCopier(std::unique_ptr<TempFile> out, std::unique_ptr<archive::LogTextReader> text, std::string path)
      : out_(std::move(out)), text_(std::move(text)), path_(std::move(path)) {
    // Started in the body, after every member and atomic is initialised, so run() never sees a
    // half-built object.
    thread_ = std::thread([this] { run(); });
  }
  // run() checks stop_ only between blocks, so this waits for at most one read. The join has to
  // finish before out_ and text_ are destroyed, because the thread uses them.
  ~ThreadCopier() override {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  ThreadCopier(const ThreadCopier&) = delete;
  ThreadCopier& operator=(const ThreadCopier&) = delete;

  std::int64_t ready() const override { return ready_; }
  std::optional<double> share() const override { return text_->share(); }
  bool done() const override { return done_; }
  void stop() override { stop_ = true; }
  // where_ and why_ are written by the thread before done_ is stored. Reading them only once
  // done() is true orders the reads after those writes.
  std::string where() const override { return done_ ? where_ : std::string(); }
  std::string why() const override { return done_ ? why_ : std::string(); }

 private:
  // The text to its end, or until asked to stop.
  void run() {
    std::vector<char> block(kBlock);
    while (!stop_) {
      const std::int64_t got = text_->Read(block.data(), block.size());
      // A failure that comes after a stop was asked for is not recorded, so a stopped copy ends
      // with an empty why.
      if (got < 0 && !stop_) fail(text_->where(), text_->why());
      // The loop ends at the end of the text (0), on a read failure (negative), or on a failed
      // write.
      if (got <= 0 || !put(std::string_view(block.data(), static_cast<std::size_t>(got)))) break;
    }
    // Once the copy has ended, every written byte may be shown, including a last line that has no
    // line end. ready_ is stored before done_, so an owner that sees done also reads the full
    // length.
    ready_ = written_;
    done_ = true;
  }

  bool put(std::string_view bytes) {
    if (!out_->Write(bytes.data(), bytes.size())) return fail(path_, out_->Why());
    // With written_ at 100 and a block "ab\ncd" (5 bytes): whole is 3, written_ becomes 105, and
    // ready_ becomes 103. A block with no line end leaves ready_ where it was, so a line spread
    // over several blocks appears only once its end has been written.
    const std::size_t whole = wholeLinesEnd(bytes.data(), bytes.size());
    written_ += static_cast<std::int64_t>(bytes.size());
    if (whole > 0) ready_ = written_ - static_cast<std::int64_t>(bytes.size() - whole);
    return true;
  }

  // Returns false so that a caller can stop with "return fail(...)".
  bool fail(std::string where, std::string why) {
    where_ = std::move(where);
    why_ = std::move(why);
    return false;
  }

  std::unique_ptr<TempFile> out_;
  std::unique_ptr<archive::LogTextReader> text_;
  std::string path_;
  // Touched only by the copy thread, so it needs no atomic.
  std::int64_t written_ = 0;  // the thread's own
  std::string where_, why_;   // read once done_ is set
  std::atomic<std::int64_t> ready_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The copy and the copier stay null; only where and why are set.
LogCopy Failed(std::string where, std::string why) {
  LogCopy log;
  log.where = std::move(where);
  log.why = std::move(why);
  return log;
}

}  // namespace

// "a\r" gives 0: the final CR is held back and 'a' ends no line. "a\r\nb" gives 3, the place just
// past the LF.
std::size_t wholeLinesEnd(const char* bytes, std::size_t n) {
  // A CR at the very end may be the first half of a CR LF.
  std::size_t i = n > 0 && bytes[n - 1] == '\r' ? n - 1 : n;
  while (i > 0 && !text::IsLineEnd(bytes[i - 1])) --i;
  return i;
}

// The order matters. A reader failure is returned first. An empty LogCopy (null copy, no why)
// tells the caller to open the file as it is. A TempFile failure is reported against the log's own
// path.
LogCopy copyLogText(const std::string& path, std::optional<std::int64_t> member) {
  auto text = std::make_unique<archive::LogTextReader>(path, member);
  if (!text->why().empty()) return Failed(text->where(), text->why());
  if (!text->converts()) return {};
  auto out = std::make_unique<TempFile>();
  if (!out->file()) return Failed(path, out->Why());
  LogCopy log;
  log.copy = out->file();
  log.member = text->member();
  log.convertedFrom = text->convertedFrom();
  // log.copy shares the FileSource with the TempFile, so the display keeps it after the copier,
  // which owns the TempFile, is gone.
  log.copier = std::make_unique<ThreadCopier>(std::move(out), std::move(text), path);
  return log;
}

}  // namespace logven::notepad
