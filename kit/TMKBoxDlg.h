#pragma once
// TMKBoxDlg: the message box of the main window and the search. Up to five boxes of one component
// can be open at once, one inside the other; each nesting level (slot) has its own form TMK0Box to
// TMK4Box. Every operation returns the box's modal result: 1 "ＯＫ", 2 close button or countdown
// at zero, 7 "中 断", 0 when all five slots are busy and nothing was shown.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace logven::kit {

class MessageBoxForm;

class TMKBoxDlg : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Title READ Title WRITE setTitle)
  Q_PROPERTY(QWidget* SourceHandle READ SourceHandle WRITE setSourceHandle)
  Q_PROPERTY(bool Timer READ Timer WRITE setTimer)
  Q_PROPERTY(int TimerCount READ TimerCount WRITE setTimerCount)
  Q_PROPERTY(bool ERTimer READ ERTimer WRITE setERTimer)
  Q_PROPERTY(int ERTimerCount READ ERTimerCount WRITE setERTimerCount)
  Q_PROPERTY(bool B0 READ B0 WRITE setB0)
  Q_PROPERTY(bool B1 READ B1 WRITE setB1)
  Q_PROPERTY(bool B2 READ B2 WRITE setB2)
  Q_PROPERTY(bool B3 READ B3 WRITE setB3)
  Q_PROPERTY(bool B4 READ B4 WRITE setB4)

 public:
  static constexpr int kSlots = 5;

  explicit TMKBoxDlg(QObject* parent = nullptr);

  // Kind 0: waits for "ＯＫ" or the close button.
  qint16 ShowMsg(const QString& text);
  // Kind 1: counts down TimerCount seconds when Timer is true.
  qint16 ShowTimerMsg(const QString& text);
  // Kind 2: counts down ERTimerCount seconds when ERTimer is true and then also offers "中 断".
  qint16 ShowErrorMsg(const QString& text);

  // Caption of every box; empty means the application's title.
  QString Title() const { return title_; }
  void setTitle(const QString& v) { title_ = v; }
  // Window over whose centre the box stands; null means the application's main window.
  QWidget* SourceHandle() const { return source_; }
  void setSourceHandle(QWidget* w) { source_ = w; }
  bool Timer() const { return timer_; }
  void setTimer(bool v) { timer_ = v; }
  int TimerCount() const { return timerCount_; }
  void setTimerCount(int v) { timerCount_ = v; }
  bool ERTimer() const { return erTimer_; }
  void setERTimer(bool v) { erTimer_ = v; }
  int ERTimerCount() const { return erTimerCount_; }
  void setERTimerCount(int v) { erTimerCount_ = v; }

  // Slot k is busy: a box of this component is open in it.
  bool busy(int slot) const { return slot >= 0 && slot < kSlots && busy_[slot]; }
  void setBusy(int slot, bool v) { if (slot >= 0 && slot < kSlots) busy_[slot] = v; }
  bool B0() const { return busy_[0]; }
  bool B1() const { return busy_[1]; }
  bool B2() const { return busy_[2]; }
  bool B3() const { return busy_[3]; }
  bool B4() const { return busy_[4]; }
  void setB0(bool v) { busy_[0] = v; }
  void setB1(bool v) { busy_[1] = v; }
  void setB2(bool v) { busy_[2] = v; }
  void setB3(bool v) { busy_[3] = v; }
  void setB4(bool v) { busy_[4] = v; }

  // The box open in a slot, null while the slot shows none (one per slot for the process).
  static MessageBoxForm* openForm(int slot);

 private:
  qint16 showInFreeSlot(int kind, bool countdownOn, int remaining, const QString& text);

  QString title_;
  QPointer<QWidget> source_;
  bool timer_ = true;
  int timerCount_ = 10;
  bool erTimer_ = true;
  int erTimerCount_ = 10;
  bool busy_[kSlots] = {false, false, false, false, false};
  unsigned char kind_[kSlots] = {0, 0, 0, 0, 0};
  bool countdownOn_[kSlots] = {false, false, false, false, false};
};

}  // namespace logven::kit
