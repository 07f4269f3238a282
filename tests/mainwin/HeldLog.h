#pragma once
// A log that holds a search at a known file: a named pipe, whose open by the search waits until the
// test lets the bytes through. While it holds, the run is surely under way at that file, whatever
// the speed of the machine, and the test can click, type or close meanwhile.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <string>

namespace logven::testing {

class HeldLog {
 public:
  HeldLog(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
  }
  ~HeldLog() {
    // A run that still comes to the pipe must not wait for ever: the name goes.
    if (writer_ >= 0) ::close(writer_);
    ::unlink(path_.c_str());
  }
  HeldLog(const HeldLog&) = delete;
  HeldLog& operator=(const HeldLog&) = delete;

  bool made() const { return made_; }

  // Lets window events run until the search has the pipe open; false after a minute.
  bool WaitForReader() {
    QElapsedTimer waited;
    waited.start();
    while (writer_ < 0) {
      writer_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // fails until a reader has it open
      if (writer_ >= 0) break;
      if (waited.elapsed() > 60000) return false;
      QCoreApplication::processEvents();
      QThread::msleep(1);
    }
    ::fcntl(writer_, F_SETFL, 0);
    return true;
  }

  // Writes the bytes and closes the pipe: the search reads the file to its end and goes on.
  void Release() {
    if (writer_ < 0) return;
    for (std::size_t done = 0; done < bytes_.size();) {
      const ssize_t n = ::write(writer_, bytes_.data() + done, bytes_.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(writer_);
    writer_ = -1;
  }

 private:
  std::string path_;
  std::string bytes_;
  bool made_ = false;
  int writer_ = -1;
};

}  // namespace logven::testing
