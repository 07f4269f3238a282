#include "platform/WindowPresence.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>

#include "platform/ServiceSlot.h"

namespace logven::platform {
namespace {

// $XDG_RUNTIME_DIR/logven-windows/<class>; the runtime folder belongs to the user alone.
QString classFolder(const std::string& windowClass) {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QDir::tempPath() + "/logven-" + QString::number(::getuid());
  return runtime + "/logven-windows/" + QString::fromStdString(windowClass);
}

// A class name is one folder name.
bool validClass(const std::string& windowClass) {
  return !windowClass.empty() && windowClass != "." && windowClass != ".." &&
         windowClass.find('/') == std::string::npos && windowClass.find('\0') == std::string::npos;
}

class LockHold : public WindowPresenceHold {
 public:
  LockHold(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~LockHold() override {
    ::unlink(path_.c_str());
    ::close(fd_);
  }

 private:
  int fd_;
  std::string path_;
};

// A claim file stays in place: removing it would let one start lock the removed file while another
// locks a new one under the same name.
class ClaimHold : public WindowPresenceHold {
 public:
  explicit ClaimHold(int fd) : fd_(fd) {}
  ~ClaimHold() override { ::close(fd_); }

 private:
  int fd_;
};

class LockPresence : public WindowPresence {
 public:
  bool exists(const std::string& windowClass) override {
    if (!validClass(windowClass)) return false;
    QDir dir(classFolder(windowClass));
    for (const QString& name : dir.entryList({"*.lock"}, QDir::Files)) {
      std::string path = dir.filePath(name).toStdString();
      int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      // A held file refuses a shared lock; a left-over file of an ended process does not.
      bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      if (!held) ::unlink(path.c_str());
      ::close(fd);
      if (held) return true;
    }
    return false;
  }

  std::unique_ptr<WindowPresenceHold> hold(const std::string& windowClass) override {
    if (!validClass(windowClass)) return nullptr;
    QString folder = classFolder(windowClass);
    if (!QDir().mkpath(folder)) return nullptr;
    static std::atomic<int> serial{0};
    std::string base = (folder + "/" + QString::number(::getpid()) + "-" + QString::number(serial++)).toStdString();
    // Locked under a name that exists() ignores, then renamed: no one can find it unlocked and
    // take it for a left-over.
    std::string temp = base + ".tmp", path = base + ".lock";
    int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
      ::unlink(temp.c_str());
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<LockHold>(fd, path);
  }

  std::unique_ptr<WindowPresenceHold> claim(const std::string& windowClass, bool& open) override {
    open = false;
    if (!validClass(windowClass)) return nullptr;
    QString folder = classFolder(windowClass);
    std::unique_ptr<WindowPresenceHold> claimed;
    if (QDir().mkpath(folder)) {
      const std::string path = (folder + ".claim").toStdString();
      const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
          const bool busy = errno == EWOULDBLOCK;
          ::close(fd);
          if (busy) {
            open = true;  // another start is between its check and its window
            return nullptr;
          }
        } else {
          claimed = std::make_unique<ClaimHold>(fd);
        }
      }
    }
    if (exists(windowClass)) {
      open = true;
      return nullptr;
    }
    return claimed;
  }
};

constinit ServiceSlot<WindowPresence> slot(makeService<WindowPresence, LockPresence>);

}  // namespace

WindowPresence& windowPresence() {
  return slot.get();
}

void setWindowPresence(std::unique_ptr<WindowPresence> presence) {
  slot.set(std::move(presence));
}

bool windowClassExists(const std::string& windowClass) {
  return windowPresence().exists(windowClass);
}

std::unique_ptr<WindowPresenceHold> holdWindowClass(const std::string& windowClass) {
  return windowPresence().hold(windowClass);
}

std::unique_ptr<WindowPresenceHold> claimWindowClass(const std::string& windowClass, bool& open) {
  return windowPresence().claim(windowClass, open);
}

}  // namespace logven::platform
