#pragma once
// The installer window: install (RunMode 0), uninstall (1), the self-removal copy (2) and the
// refused uninstall (999). Shown only in the install case; the other modes work hidden from timers.
#include <QWidget>

namespace logven {

class TLOGVEN_SETUP : public QWidget {
  Q_OBJECT
 public:
  explicit TLOGVEN_SETUP(QWidget* parent = nullptr);
};

}  // namespace logven
