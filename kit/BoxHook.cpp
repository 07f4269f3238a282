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

HookState& state() {
  static HookState s;
  return s;
}

}  // namespace

void setBoxHook(BoxHook hook) {
  state().box = std::move(hook);
}
void setFolderHook(FolderHook hook) {
  state().folder = std::move(hook);
}
void clearHooks() {
  state().box = nullptr;
  state().folder = nullptr;
}

void setBoxRecording(bool on) {
  state().recording = on;
}
const std::vector<RecordedBox>& recordedBoxes() {
  return state().recorded;
}
void clearRecordedBoxes() {
  state().recorded.clear();
}

BoxHook answerInTurn(std::vector<int> results) {
  auto queue = std::make_shared<std::vector<int>>(std::move(results));
  auto next = std::make_shared<std::size_t>(0);
  return [queue, next](const BoxEvent&) -> std::optional<int> {
    if (*next >= queue->size()) return std::nullopt;
    return (*queue)[(*next)++];
  };
}

std::vector<int> parseAnswerList(const QString& text) {
  std::vector<int> out;
  const QStringList parts = text.split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts);
  for (const QString& p : parts) {
    bool ok = false;
    const int v = p.toInt(&ok);
    if (ok) out.push_back(v);
  }
  return out;
}

const char* boxKindName(BoxKind kind) {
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
  return "";
}

namespace detail {

std::optional<int> askBoxHook(const BoxEvent& e) {
  if (!state().box) return std::nullopt;
  return state().box(e);
}

std::optional<QString> askFolderHook(const BoxEvent& e) {
  if (!state().folder) return std::nullopt;
  return state().folder(e);
}

void recordBox(const RecordedBox& r) {
  if (state().recording) state().recorded.push_back(r);
}

int execWithBoxHook(QDialog& form, BoxEvent event) {
  event.dialog = &form;
  if (const std::optional<int> answer = askBoxHook(event)) {
    QDialog* box = &form;
    const int value = *answer;
    QTimer::singleShot(0, box, [box, value] { box->done(value); });
  }
  return form.exec();
}

}  // namespace detail
}  // namespace logven::kit
