#include "mainwin/KeepAlive.h"

#include "mainwin/TLOGVEN_VELKO.h"

namespace logven::mainwin {

KeepAlive::KeepAlive(TLOGVEN_VELKO& window) : window_(window) {
  ++window_.eventLoopUsers_;
}

KeepAlive::~KeepAlive() {
  if (--window_.eventLoopUsers_ == 0 && window_.deleteWhenIdle_) window_.deleteLater();
}

}  // namespace logven::mainwin
