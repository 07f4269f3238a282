#pragma once
// Points of the start at which the test build of LOGVEN steps in (ScriptedRun.cpp). Only that build
// compiles app/main.cpp with LOGVEN_SCRIPTED_RUN, which calls them; the program that users run is
// compiled without it and has no such point, so no variable or switch of its environment can answer
// a question or press a button for the user.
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
