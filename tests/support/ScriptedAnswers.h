#pragma once
// Answers for the boxes of a run in which no one sits at the screen: the yes/no questions are
// answered in turn from a list, every message box closes at once with "ＯＫ", and each box can be
// logged to a file. Used by the window tests and by the test build of LOGVEN (ScriptedRun.cpp).
#include <QString>
#include <vector>

#include "BoxWatch.h"

namespace logven {

// A box hook that answers the yes/no questions in turn from the list (7 once it is used up; a
// negative answer never comes: the run waits at that question until it is killed),
// closes every message box with 1, leaves the folder browser to the folder hook, and appends each
// box to logPath when it is not empty: its kind, a TAB, its caption, a TAB, its text with line
// feeds written as "\n".
boxwatch::BoxHook answerQuestions(std::vector<int> answers, const QString& logPath = QString());

}  // namespace logven
