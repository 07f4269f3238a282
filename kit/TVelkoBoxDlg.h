#pragma once
// TVelkoBoxDlg: the message box of the installer and the folder browser; one form (TVelkoBox), no
// nesting. Results: 1 "ＯＫ", 2 close button or countdown at zero.
#include "kit/MessageBoxProperties.h"

namespace logven::kit {

class MessageBoxForm;

// No operation reads ERTimer or ERTimerCount; they are kept for the stored description.
class TVelkoBoxDlg : public MessageBoxProperties {
  Q_OBJECT

 public:
  explicit TVelkoBoxDlg(QObject* parent = nullptr);

  qint16 ShowMsg(const QString& text);       // waits for "ＯＫ" or the close button
  qint16 ShowTimerMsg(const QString& text);  // counts down TimerCount seconds when Timer is true

  // The open TVelkoBox of the process (one for every component of this class), or null.
  static MessageBoxForm* OpenForm();

 private:
  qint16 Show(int kind, bool countdownOn, int remaining, const QString& text);

  unsigned char kind_ = 0;
  bool countdownOn_ = false;
};

}  // namespace logven::kit
