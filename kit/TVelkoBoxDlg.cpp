/*
 * Runs the single TVelkoBox form for both show operations. Show records kind and countdown, sets
 * the process-wide counter that the form gets by address, publishes the form for OpenForm while it
 * runs, and clears that pointer on every exit.
 */
#include "kit/TVelkoBoxDlg.h"

#include <memory>

#include "kit/MessageBoxForm.h"

namespace logven::kit {
namespace {
int velkoRemaining = 0;  // one for every TVelkoBoxDlg of the process, like its one form
MessageBoxForm* velkoOpenForm = nullptr;
}  // namespace

MessageBoxForm* TVelkoBoxDlg::OpenForm() {
  return velkoOpenForm;
}

TVelkoBoxDlg::TVelkoBoxDlg(QObject* parent) : MessageBoxProperties(parent) {}

qint16 TVelkoBoxDlg::ShowMsg(const QString& text) {
  return Show(0, false, 0, text);
}

qint16 TVelkoBoxDlg::ShowTimerMsg(const QString& text) {
  return Show(1, timer_, timerCount_, text);
}

qint16 TVelkoBoxDlg::Show(int kind, bool countdownOn, int remaining, const QString& text) {
  kind_ = static_cast<unsigned char>(kind);
  countdownOn_ = countdownOn;
  // ShowMsg passes 0 here, with its countdown off.
  velkoRemaining = remaining;
  auto form = std::make_unique<TVelkoBox>(&velkoRemaining);
  struct ForgetForm {
    ~ForgetForm() { velkoOpenForm = nullptr; }
  } forget;
  velkoOpenForm = form.get();
  return RunMessageBox(*form, text, kind_, countdownOn_, title_, source_);
}

}  // namespace logven::kit
