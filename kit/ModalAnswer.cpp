/*
 * Turns the 16-bit modal results into the callers' names. Any unlisted value takes the default
 * branch: 1 or 0 from a question reads as Closed, and 6 from a message box as NotShown.
 */
#include "kit/ModalAnswer.h"

namespace logven::kit {

namespace {
constexpr qint16 kOk = 1, kCancel = 2, kYes = 6, kNo = 7;
}  // namespace

Answer AnswerOf(qint16 modalResult) {
  switch (modalResult) {
    case kYes:
      return Answer::Yes;
    case kNo:
      return Answer::No;
    default:
      return Answer::Closed;
  }
}

MessageEnd MessageEndOf(qint16 modalResult) {
  switch (modalResult) {
    case kOk:
      return MessageEnd::Ok;
    case kCancel:
      return MessageEnd::Closed;
    case kNo:
      return MessageEnd::Stopped;
    default:
      return MessageEnd::NotShown;
  }
}

}  // namespace logven::kit
