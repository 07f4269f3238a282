// The test build of LOGVEN (testbin/LOGVEN): the start's hooks read these variables, so that the
// end-to-end tests run the real program without anyone at the screen. The program that users run
// is built without the hooks and reads none of them (shipped_program_test checks it).
//
//   LOGVEN_TEST_ANSWERS      answers to the yes/no questions in turn, e.g. "6,6,7" (6 yes, 7 no,
//                            -1 waits at that question until the run is killed);
//                            questions beyond the list are answered 7, every message box closes
//                            at once with "ＯＫ". Setting the variable (even empty) turns this on.
//   LOGVEN_TEST_BOXLOG       a file to which each box appends one line (see ScriptedAnswers.h).
//   LOGVEN_TEST_FOLDER       the folder that the folder browser returns ("" = cancelled).
//   LOGVEN_TEST_PRESS        names of buttons or check boxes of the window, separated by commas,
//                            clicked in turn once the message loop runs (e.g. "CheckBoxST,Button3").
//   LOGVEN_TEST_GROUP        a text typed into the installer's group field before the presses.
//   LOGVEN_TEST_EDIT1        a text typed into the installer's folder field before the presses.
//   LOGVEN_TEST_QUIT_AFTER_MS  ends the run that many milliseconds after its window was created;
//                            the chosen window and run mode ("LOGVEN: TLOGVEN_SETUP RunMode=0",
//                            "LOGVEN: no window") are written to standard error.
// A self-removal copy started by the uninstaller is a copy of this build and inherits the
// variables, so its boxes are answered and logged too.
#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "BoxWatch.h"
#include "RunHooks.h"
#include "ScriptedAnswers.h"

namespace logven::runhooks {

namespace {

int quitAfterMs() {
  const QString v = qEnvironmentVariable("LOGVEN_TEST_QUIT_AFTER_MS");
  return v.isEmpty() ? -1 : v.toInt();
}

}  // namespace

void BeforeWindow() {
  if (qEnvironmentVariableIsSet("LOGVEN_TEST_ANSWERS")) {
    boxwatch::SetBoxHook(answerQuestions(boxwatch::ParseAnswerList(qEnvironmentVariable("LOGVEN_TEST_ANSWERS")),
                                         qEnvironmentVariable("LOGVEN_TEST_BOXLOG")));
  }
  if (qEnvironmentVariableIsSet("LOGVEN_TEST_FOLDER")) {
    const QString folder = qEnvironmentVariable("LOGVEN_TEST_FOLDER");
    boxwatch::SetFolderHook([folder](const boxwatch::BoxEvent&) -> std::optional<QString> { return folder; });
  }
}

void NoWindow() {
  if (quitAfterMs() >= 0) std::fprintf(stderr, "LOGVEN: no window\n");
}

void WindowCreated(QWidget* window, const char* windowClass, RunMode runMode) {
  if (const int quitAfter = quitAfterMs(); quitAfter >= 0) {
    std::fprintf(stderr, "LOGVEN: %s RunMode=%d\n", windowClass, RunModeNumber(runMode));
    QTimer::singleShot(quitAfter, QCoreApplication::instance(), &QCoreApplication::quit);
  }
  if (!window) return;
  const QString group = qEnvironmentVariable("LOGVEN_TEST_GROUP");
  const QString folder = qEnvironmentVariable("LOGVEN_TEST_EDIT1");
  const QStringList presses = qEnvironmentVariable("LOGVEN_TEST_PRESS").split(',', Qt::SkipEmptyParts);
  if (group.isEmpty() && folder.isEmpty() && presses.isEmpty()) return;
  QTimer::singleShot(0, window, [target = QPointer<QWidget>(window), group, folder, presses] {
    if (!target) return;
    if (auto* field = target->findChild<QComboBox*>("ComboBox1"); field && !group.isEmpty()) field->setEditText(group);
    if (auto* field = target->findChild<QLineEdit*>("Edit1"); field && !folder.isEmpty()) field->setText(folder);
    for (const QString& name : presses) {
      if (!target) return;  // a press may have ended the run
      if (auto* button = target->findChild<QAbstractButton*>(name)) button->click();
    }
  });
}

}  // namespace logven::runhooks
