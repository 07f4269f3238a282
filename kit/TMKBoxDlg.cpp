/*
 * Shows a message box in the lowest free of five slots, each slot with its own form class and its
 * own countdown counter. The three show operations differ only in kind and countdown settings and
 * all pass through ShowInFreeSlot. It marks the slot busy, records its settings, builds the slot's
 * form, publishes it for OpenForm and runs it through RunMessageBox. The counters and open-form
 * pointers are file-scope, so every TMKBoxDlg shares them.
 */
#include "kit/TMKBoxDlg.h"

#include <memory>

#include "kit/MessageBoxForm.h"

namespace logven::kit {
namespace {

// Seconds left of each slot's box; one set for the process, as each slot has one form.
int mkRemaining[TMKBoxDlg::kSlots] = {0, 0, 0, 0, 0};
MessageBoxForm* mkOpenForm[TMKBoxDlg::kSlots] = {nullptr, nullptr, nullptr, nullptr, nullptr};

std::unique_ptr<MessageBoxForm> MakeSlotForm(int slot) {
  // The form gets the slot's counter by address, so the seconds written before it runs reach it.
  int* r = &mkRemaining[slot];
  switch (slot) {
    case 0:
      return std::make_unique<TMK0Box>(r);
    case 1:
      return std::make_unique<TMK1Box>(r);
    case 2:
      return std::make_unique<TMK2Box>(r);
    case 3:
      return std::make_unique<TMK3Box>(r);
    // Slot 4 lands here; callers pass only 0 to 4.
    default:
      return std::make_unique<TMK4Box>(r);
  }
}

}  // namespace

TMKBoxDlg::TMKBoxDlg(QObject* parent) : MessageBoxProperties(parent) {}

MessageBoxForm* TMKBoxDlg::OpenForm(int slot) {
  return slot >= 0 && slot < kSlots ? mkOpenForm[slot] : nullptr;
}

qint16 TMKBoxDlg::ShowMsg(const QString& text) {
  return ShowInFreeSlot(0, false, 0, text);
}

qint16 TMKBoxDlg::ShowTimerMsg(const QString& text) {
  return ShowInFreeSlot(1, timer_, timerCount_, text);
}

qint16 TMKBoxDlg::ShowErrorMsg(const QString& text) {
  return ShowInFreeSlot(2, erTimer_, erTimerCount_, text);
}

qint16 TMKBoxDlg::ShowInFreeSlot(int kind, bool countdownOn, int remaining, const QString& text) {
  // A box opened while others are open takes the next free slot: with slots 0 and 1 busy, it gets
  // slot 2.
  int slot = 0;
  while (slot < kSlots && busy_[slot]) ++slot;
  // All slots busy: nothing is shown, no state changes, and the result is 0.
  if (slot == kSlots) return 0;

  busy_[slot] = true;
  kind_[slot] = static_cast<unsigned char>(kind);
  countdownOn_[slot] = countdownOn;
  mkRemaining[slot] = remaining;

  // The slot is freed however the box ends, also when an error leaves it.
  struct FreeSlot {
    bool* flag;
    MessageBoxForm** open;
    ~FreeSlot() {
      *open = nullptr;
      *flag = false;
    }
  } freeSlot{&busy_[slot], &mkOpenForm[slot]};

  std::unique_ptr<MessageBoxForm> form = MakeSlotForm(slot);
  // Set before the box runs, so OpenForm(slot) returns it while the box is modal.
  mkOpenForm[slot] = form.get();
  return RunMessageBox(*form, text, kind_[slot], countdownOn_[slot], title_, source_);
}

}  // namespace logven::kit
