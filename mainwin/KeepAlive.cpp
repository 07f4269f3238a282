/*
 * Counts nested holders on the window; each release lets the window delete itself if now idle.
 */
#include "mainwin/KeepAlive.h"

#include "mainwin/TLOGVEN_VELKO.h"

namespace logven::mainwin {

KeepAlive::KeepAlive(TLOGVEN_VELKO& window) : window_(window) {
  ++window_.eventLoopUsers_;
}

KeepAlive::~KeepAlive() {
  --window_.eventLoopUsers_;
  window_.DeleteIfIdle();
}

}  // namespace logven::mainwin
