#pragma once
// Turns the application's tooltips on and off: while off, no hint shows anywhere.
#include <QObject>

namespace logven::mainwin {

class HintSwitch : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool shown() const { return shown_; }
  void setShown(bool on) { shown_ = on; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool shown_ = true;
};

}  // namespace logven::mainwin
