#pragma once
// Published properties shared by the two message box components, TMKBoxDlg and TVelkoBoxDlg, with
// their defaults: countdowns on, ten seconds each.
#include "kit/KitComponent.h"

namespace logven::kit {

class MessageBoxProperties : public KitComponent {
  Q_OBJECT
  Q_PROPERTY(bool Timer READ Timer WRITE setTimer)
  Q_PROPERTY(int TimerCount READ TimerCount WRITE setTimerCount)
  Q_PROPERTY(bool ERTimer READ ERTimer WRITE setERTimer)
  Q_PROPERTY(int ERTimerCount READ ERTimerCount WRITE setERTimerCount)

 public:
  explicit MessageBoxProperties(QObject* parent = nullptr) : KitComponent(parent) {}

  // Title is the caption of every box.
  // ShowTimerMsg counts down TimerCount seconds when Timer is true.
  bool Timer() const { return timer_; }
  void setTimer(bool v) { timer_ = v; }
  int TimerCount() const { return timerCount_; }
  void setTimerCount(int v) { timerCount_ = v; }
  // ShowErrorMsg counts down ERTimerCount seconds when ERTimer is true.
  bool ERTimer() const { return erTimer_; }
  void setERTimer(bool v) { erTimer_ = v; }
  int ERTimerCount() const { return erTimerCount_; }
  void setERTimerCount(int v) { erTimerCount_ = v; }

 protected:
  bool timer_ = true;
  int timerCount_ = 10;
  bool erTimer_ = true;
  int erTimerCount_ = 10;
};

}  // namespace logven::kit
