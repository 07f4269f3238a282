/*
 * Answers and logs the kit's boxes from environment variables so that the program can run with no
 * one at the screen. The hook from answerQuestions keeps its answer list and position behind
 * shared pointers, so every copy of the hook advances one queue.
 * installScriptedAnswersFromEnvironment sets the hooks at most once per process.
 */
#include "setup/ScriptedAnswers.h"

#include <QAbstractButton>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <memory>


namespace logven {

namespace {

bool installed = false;

void logBox(const QString& logPath, const kit::BoxEvent& e) {
  if (logPath.isEmpty()) return;
  QFile f(logPath);
  if (!f.open(QIODevice::Append | QIODevice::WriteOnly)) return;
  QString text = e.text;
  // Line feeds are escaped so that each box stays one line of the log.
  text.replace('\n', QStringLiteral("\\n"));
  f.write((QString::fromUtf8(kit::boxKindName(e.kind)) + '\t' + e.caption + '\t' + text + '\n').toUtf8());
}

}  // namespace

kit::BoxHook answerQuestions(std::vector<int> answers, const QString& logPath) {
  auto queue = std::make_shared<std::vector<int>>(std::move(answers));
  auto next = std::make_shared<size_t>(0);
  return [queue, next, logPath](const kit::BoxEvent& e) -> std::optional<int> {
    logBox(logPath, e);
    if (e.kind == kit::BoxKind::DirOpen) return std::nullopt;
    if (e.kind != kit::BoxKind::YesNo) return 1;
    // With answers {6, 7}, the questions get 6, then 7, then 7 for every one after.
    return *next < queue->size() ? (*queue)[(*next)++] : 7;
  };
}

void installScriptedAnswersFromEnvironment() {
  if (installed) return;
  installed = true;
  if (const char* answers = std::getenv("LOGVEN_TEST_ANSWERS")) {
    kit::setBoxHook(answerQuestions(kit::parseAnswerList(QString::fromUtf8(answers)),
                                    qEnvironmentVariable("LOGVEN_TEST_BOXLOG")));
  }
  if (qEnvironmentVariableIsSet("LOGVEN_TEST_FOLDER")) {
    const QString folder = qEnvironmentVariable("LOGVEN_TEST_FOLDER");
    kit::setFolderHook([folder](const kit::BoxEvent&) -> std::optional<QString> { return folder; });
  }
}

void scheduleScriptedPress(QWidget* window) {
  const QString name = qEnvironmentVariable("LOGVEN_TEST_PRESS");
  if (name.isEmpty()) return;
  // A zero-delay timer clicks only once the event loop runs, and using the window as context drops
  // the click if the window is gone first.
  QTimer::singleShot(0, window, [window, name] {
    if (auto* button = window->findChild<QAbstractButton*>(name)) button->click();
  });
}

}  // namespace logven
