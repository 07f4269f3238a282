#pragma once
// Refuses typed or pasted text holding a character that Shift-JIS cannot hold; the refused
// character is kept for the message.
#include <QValidator>

namespace logven::mainwin {

class SjisValidator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
  QString lastRefused() const { return lastRefused_; }

 private:
  mutable QString lastRefused_;
};

}  // namespace logven::mainwin
