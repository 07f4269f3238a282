#pragma once
// Scripted answers for runs of the real program under test, where no one sits at the boxes. Read
// once per process from the environment when the installer window is created; without these
// variables nothing changes.
//
//   LOGVEN_TEST_ANSWERS  answers to the yes/no questions in turn, e.g. "6,6,7" (6 yes, 7 no);
//                        questions beyond the list are answered 7. Every message box closes at
//                        once with "ＯＫ" (1). Setting the variable (even empty) turns this on.
//   LOGVEN_TEST_FOLDER   the folder that the folder browser returns ("" = cancelled).
//   LOGVEN_TEST_BOXLOG   a file to which each box appends one line: its kind, a TAB, its caption,
//                        a TAB, its text with line feeds written as "\n".
//   LOGVEN_TEST_PRESS    the name of a button of the install window ("Button3" or "Button2") that
//                        is clicked once the window's message loop runs.
// A self-removal copy started by the uninstaller inherits the variables, so its boxes are answered
// and logged too.

#include <QString>
#include <vector>

#include "kit/BoxHook.h"

class QWidget;

namespace logven {

// A box hook that answers the yes/no questions in turn from the list (7 once it is used up),
// closes every message box with 1, leaves the folder browser to the folder hook, and appends each
// box to logPath when it is not empty.
kit::BoxHook answerQuestions(std::vector<int> answers, const QString& logPath = QString());

void installScriptedAnswersFromEnvironment();
void scheduleScriptedPress(QWidget* window);

}  // namespace logven
