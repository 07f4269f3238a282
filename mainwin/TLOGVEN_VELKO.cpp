#include "mainwin/TLOGVEN_VELKO.h"

namespace logven {

TLOGVEN_VELKO::TLOGVEN_VELKO(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("LOGVEN_VELKO"));
  setWindowTitle(QStringLiteral("ログベン"));
}

TLOGVEN_VELKO::~TLOGVEN_VELKO() = default;

}  // namespace logven
