#pragma once
// Helpers of the kit's window tests: every test starts and ends without hooks or records. The tests
// meet the boxes from outside the kit (BoxWatch.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "BoxWatch.h"

namespace logven::kit {
using namespace logven::boxwatch;
}  // namespace logven::kit

namespace logven::kit::testing {

class KitWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearHooks();
    ClearRecordedBoxes();
    SetBoxRecording(true);
  }
  void TearDown() override {
    ClearHooks();
    SetBoxRecording(false);
    ClearRecordedBoxes();
  }
};

// Runs `action` on the box once its modal loop runs (the hook itself runs before exec()).
inline void onceRunning(QWidget* box, std::function<void(QDialog*)> action, int delayMs = 0) {
  auto* dialog = qobject_cast<QDialog*>(box);
  QTimer::singleShot(delayMs, dialog, [dialog, action] { action(dialog); });
}

template <class T>
T* child(QWidget* box, const char* name) {
  return box->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace logven::kit::testing
