/*
 * Holds the test hooks and the box record in one static state, shared by the public setters and
 * the detail functions that the forms call. A form fills a BoxEvent and runs through
 * ExecWithBoxHook. That function asks the box hook first; when the hook answers, it schedules the
 * dialog to close with that value once the modal loop is running. RecordBox appends only while
 * recording is on.
 */
#include "kit/BoxHook.h"

#include <QTimer>

#include <QRegularExpression>
#include <memory>

#include "kit/KitInternal.h"

namespace logven::kit {
namespace {

struct HookState {
  BoxHook box;
  FolderHook folder;
  bool recording = false;
  std::vector<RecordedBox> recorded;
};

HookState& State() {
  static HookState s;
  return s;
}

}  // namespace

void SetBoxHook(BoxHook hook) {
  State().box = std::move(hook);
}
void SetFolderHook(FolderHook hook) {
  State().folder = std::move(hook);
}
void ClearHooks() {
  State().box = nullptr;
  State().folder = nullptr;
}

void SetBoxRecording(bool on) {
  State().recording = on;
}
const std::vector<RecordedBox>& RecordedBoxes() {
  return State().recorded;
}
void ClearRecordedBoxes() {
  State().recorded.clear();
}

BoxHook AnswerInTurn(std::vector<int> results) {
  // Queue and cursor sit in shared pointers, so every copy of the returned std::function advances
  // the same position.
  auto queue = std::make_shared<std::vector<int>>(std::move(results));
  auto next = std::make_shared<std::size_t>(0);
  return [queue, next](const BoxEvent&) -> std::optional<int> {
    if (*next >= queue->size()) return std::nullopt;
    // Example: {6, 1} answers the first box with 6 and the second with 1, then returns nullopt so
    // later boxes wait for the user.
    return (*queue)[(*next)++];
  };
}

std::vector<int> ParseAnswerList(const QString& text) {
  std::vector<int> out;
  // Any run of commas and whitespace separates entries: "6, 7  1" gives 6, 7, 1, and "x" fails
  // toInt and is dropped.
  const QStringList parts = text.split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts);
  for (const QString& p : parts) {
    bool ok = false;
    const int v = p.toInt(&ok);
    if (ok) out.push_back(v);
  }
  return out;
}

const char* BoxKindName(BoxKind kind) {
  switch (kind) {
    case BoxKind::MKBox:
      return "MKBox";
    case BoxKind::Velko:
      return "Velko";
    case BoxKind::YesNo:
      return "YesNo";
    case BoxKind::About:
      return "About";
    case BoxKind::DirOpen:
      return "DirOpen";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

namespace detail {

std::optional<int> AskBoxHook(const BoxEvent& e) {
  if (!State().box) return std::nullopt;
  return State().box(e);
}

std::optional<QString> AskFolderHook(const BoxEvent& e) {
  if (!State().folder) return std::nullopt;
  return State().folder(e);
}

void RecordBox(const RecordedBox& r) {
  if (State().recording) State().recorded.push_back(r);
}

int ExecWithBoxHook(QDialog& form, BoxEvent event) {
  event.dialog = &form;
  if (const std::optional<int> answer = AskBoxHook(event)) {
    QDialog* box = &form;
    const int value = *answer;
    // A zero-delay timer fires only after exec has entered its event loop, so the box is really
    // shown before done ends it. With the form as context, the call is dropped if the form is
    // gone.
    QTimer::singleShot(0, box, [box, value] { box->done(value); });
  }
  return form.exec();
}

}  // namespace detail
}  // namespace logven::kit
