/*
 * Accepts input only when every character has a Shift-JIS form, remembering the first character it
 * refused.
 */
#include "mainwin/SjisValidator.h"

#include "mainwin/SjisText.h"

namespace logven::mainwin {

QValidator::State SjisValidator::validate(QString& input, int&) const {
  const QString bad = FirstUnencodable(input);
  if (bad.isEmpty()) return Acceptable;
  lastRefused_ = bad;
  return Invalid;
}

}  // namespace logven::mainwin
