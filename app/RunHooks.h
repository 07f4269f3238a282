#pragma once
// Points of the start at which a test build of LOGVEN may step in. The program that users run
// links RunHooksNone.cpp, where every point does nothing, so no variable or switch of its
// environment can answer a question or press a button for the user. The test build links
// tests/support/ScriptedRun.cpp instead.
#include "app/StartupChoice.h"

class QWidget;

namespace logven::runhooks {

// Before any window of the run exists.
void BeforeWindow();
// The start ends without a window.
void NoWindow();
// The run's one window has been created ("TLOGVEN_VELKO" or "TLOGVEN_SETUP") with its run mode.
void WindowCreated(QWidget* window, const char* windowClass, RunMode runMode);

}  // namespace logven::runhooks
