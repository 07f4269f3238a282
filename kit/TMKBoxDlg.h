#pragma once
// TMKBoxDlg: the message box of the main window and the search. Up to five boxes of one component
// can be open at once, one inside the other; each nesting level (slot) has its own form TMK0Box to
// TMK4Box. Every operation returns the box's modal result: 1 "ＯＫ", 2 close button or countdown
// at zero, 7 "中 断", 0 when all five slots are busy and nothing was shown.
#include "kit/MessageBoxProperties.h"

namespace logven::kit {

class MessageBoxForm;

class TMKBoxDlg : public MessageBoxProperties {
  Q_OBJECT
  Q_PROPERTY(bool B0 READ B0 WRITE SetB0)
  Q_PROPERTY(bool B1 READ B1 WRITE SetB1)
  Q_PROPERTY(bool B2 READ B2 WRITE SetB2)
  Q_PROPERTY(bool B3 READ B3 WRITE SetB3)
  Q_PROPERTY(bool B4 READ B4 WRITE SetB4)

 public:
  static constexpr int kSlots = 5;

  explicit TMKBoxDlg(QObject* parent = nullptr);

  // Kind 0: waits for "ＯＫ" or the close button.
  qint16 ShowMsg(const QString& text);
  // Kind 1: counts down TimerCount seconds when Timer is true.
  qint16 ShowTimerMsg(const QString& text);
  // Kind 2: counts down ERTimerCount seconds when ERTimer is true and then also offers "中 断".
  qint16 ShowErrorMsg(const QString& text);

  // Slot k is busy: a box of this component is open in it. The published properties B0 to B4 are
  // these five flags.
  bool busy(int slot) const { return slot >= 0 && slot < kSlots && busy_[slot]; }
  void SetBusy(int slot, bool v) {
    if (slot >= 0 && slot < kSlots) busy_[slot] = v;
  }

  // The box open in a slot, null while the slot shows none (one per slot for the process).
  static MessageBoxForm* OpenForm(int slot);

 private:
  // The published properties' accessors.
  bool B0() const { return busy(0); }
  bool B1() const { return busy(1); }
  bool B2() const { return busy(2); }
  bool B3() const { return busy(3); }
  bool B4() const { return busy(4); }
  void SetB0(bool v) { SetBusy(0, v); }
  void SetB1(bool v) { SetBusy(1, v); }
  void SetB2(bool v) { SetBusy(2, v); }
  void SetB3(bool v) { SetBusy(3, v); }
  void SetB4(bool v) { SetBusy(4, v); }

  qint16 ShowInFreeSlot(int kind, bool countdownOn, int remaining, const QString& text);

  bool busy_[kSlots] = {false, false, false, false, false};
  unsigned char kind_[kSlots] = {0, 0, 0, 0, 0};
  bool countdownOn_[kSlots] = {false, false, false, false, false};
};

}  // namespace logven::kit
