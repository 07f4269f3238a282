#include "setup/TLOGVEN_SETUP.h"

namespace logven {

TLOGVEN_SETUP::TLOGVEN_SETUP(QWidget* parent) : QWidget(parent) {
  setObjectName("TLOGVEN_SETUP");
  setWindowTitle(QStringLiteral("LOGVENインスツール"));
  resize(441, 171);
}

}  // namespace logven
