#pragma once
// The main window: registered log files, keywords, searches and their results.
#include <QMainWindow>

namespace logven {

class TLOGVEN_VELKO : public QMainWindow {
  Q_OBJECT
 public:
  explicit TLOGVEN_VELKO(QWidget* parent = nullptr);
  ~TLOGVEN_VELKO() override;
};

}  // namespace logven
