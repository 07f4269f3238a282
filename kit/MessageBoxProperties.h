#pragma once
// Published properties shared by the two message box components, TMKBoxDlg and TVelkoBoxDlg, with
// their defaults: countdowns on, ten seconds each.
#include "kit/KitComponent.h"

namespace logven::kit {

class MessageBoxProperties : public KitComponent {
  Q_OBJECT
  Q_PROPERTY(bool Timer READ Timer WRITE SetTimer)
  Q_PROPERTY(int TimerCount READ TimerCount WRITE SetTimerCount)
  Q_PROPERTY(bool ERTimer READ ERTimer WRITE SetERTimer)
  Q_PROPERTY(int ERTimerCount READ ERTimerCount WRITE SetERTimerCount)

 public:
  explicit MessageBoxProperties(QObject* parent = nullptr) : KitComponent(parent) {}

  // Title is the caption of every box.
  // ShowTimerMsg counts down TimerCount seconds when Timer is true.
  bool Timer() const { return timer_; }
  void SetTimer(bool v) { timer_ = v; }
  int TimerCount() const { return timerCount_; }
  void SetTimerCount(int v) { timerCount_ = v; }
  // ShowErrorMsg counts down ERTimerCount seconds when ERTimer is true.
  bool ERTimer() const { return erTimer_; }
  void SetERTimer(bool v) { erTimer_ = v; }
  int ERTimerCount() const { return erTimerCount_; }
  void SetERTimerCount(int v) { erTimerCount_ = v; }

 protected:
  bool timer_ = true;
  int timerCount_ = 10;
  bool erTimer_ = true;
  int erTimerCount_ = 10;
};

}  // namespace logven::kit
