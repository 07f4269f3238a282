#pragma once
// Held by a handler of the main window that lets window events run: a close meanwhile deletes
// the window (when it is to be deleted on close) only once the outermost holder has finished and
// no search or pass over files is under way.

namespace logven {
class TLOGVEN_VELKO;
}

namespace logven::mainwin {

class KeepAlive {
 public:
  explicit KeepAlive(TLOGVEN_VELKO& window);
  ~KeepAlive();
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;

 private:
  TLOGVEN_VELKO& window_;
};

}  // namespace logven::mainwin
