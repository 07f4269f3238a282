#pragma once
// What the user did with a box of the kit, as the callers ask it. The kit's operations give the
// modal results of the form library (16-bit numbers); these turn them into names, in this one place.
#include <QtGlobal>

namespace logven::kit {

// A yes/no question (TYesNoBoxDlg::Ask): 6 "はい", 7 "いいえ" or Escape, 2 the close button.
enum class Answer { Yes, No, Closed };
Answer AnswerOf(qint16 modalResult);

// A message box (TMKBoxDlg, TVelkoBoxDlg): 1 "ＯＫ", 2 the close button or the countdown, 7 "中 断",
// 0 when no box could be shown.
enum class MessageEnd { NotShown, Ok, Closed, Stopped };
MessageEnd MessageEndOf(qint16 modalResult);

}  // namespace logven::kit
