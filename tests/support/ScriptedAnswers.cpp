/*
 * Builds the box hook for unattended runs: each box is first logged as one UTF-8 line, then
 * answered by its kind, with yes/no questions taking the next answer from a list that every copy
 * of the returned hook shares.
 */
#include "ScriptedAnswers.h"

#include <unistd.h>

#include <QFile>
#include <memory>

namespace logven {

namespace {

void logBox(const QString& logPath, const boxwatch::BoxEvent& e) {
  if (logPath.isEmpty()) return;
  QFile f(logPath);
  if (!f.open(QIODevice::Append | QIODevice::WriteOnly)) return;
  QString text = e.text;
  text.replace('\n', QStringLiteral("\\n"));
  f.write((QString::fromUtf8(boxwatch::BoxKindName(e.kind)) + '\t' + e.caption + '\t' + text + '\n').toUtf8());
}

}  // namespace

boxwatch::BoxHook answerQuestions(std::vector<int> answers, const QString& logPath) {
  auto queue = std::make_shared<std::vector<int>>(std::move(answers));
  auto next = std::make_shared<size_t>(0);
  return [queue, next, logPath](const boxwatch::BoxEvent& e) -> std::optional<int> {
    logBox(logPath, e);
    if (e.kind == boxwatch::BoxKind::DirOpen) return std::nullopt;
    if (e.kind != boxwatch::BoxKind::YesNo) return 1;
    // The shared index moves on once per yes/no question; past the end of the list, e.g. a third
    // question with {6, 6}, the answer is 7.
    const int answer = *next < queue->size() ? (*queue)[(*next)++] : 7;
    // A negative answer holds the run at its question until a test kills it there.
    while (answer < 0) ::pause();
    return answer;
  };
}

}  // namespace logven
