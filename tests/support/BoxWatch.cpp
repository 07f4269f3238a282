/*
 * Watches every dialog the kit shows in a Qt application, works out which box it is, and answers
 * it through a hook or records how it closed. An application-wide event filter is installed by the
 * first setter called once an application exists; it catches each non-spontaneous Show of a
 * top-level QDialog. ReadBox fills a BoxEvent from the box's object name, class and visible
 * widgets. Shown then connects the recording and schedules Answer for the next turn of the event
 * loop. The hooks, the recording flag and the records all live in one WatchState, created on first
 * use.
 */
#include "BoxWatch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

#include "kit/MessageBoxForm.h"
#include "kit/TAboutBox.h"
#include "kit/TDIRVIEWForm.h"
#include "kit/TYesNoBox.h"

namespace logven::boxwatch {
namespace {

struct WatchState {
  BoxHook box;
  FolderHook folder;
  bool recording = false;
  std::vector<RecordedBox> recorded;
};

WatchState& State() {
  static WatchState s;
  return s;
}

// The memo shows the text with a carriage return before every line feed.
QString ShownText(const QString& memo) {
  QString text = memo;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

// What the shown box is, read from the box; false for a window that is no box of the kit.
bool ReadBox(QDialog* dialog, BoxEvent& e) {
  const QString name = dialog->objectName();
  e.caption = dialog->windowTitle();
  e.dialog = dialog;
  // TMK0Box through TMK4Box are MK boxes, and the digit becomes the slot; TVelkoBox gets slot -1.
  static const QRegularExpression slotForm(QStringLiteral("^TMK([0-4])Box$"));
  if (const auto m = slotForm.match(name); m.hasMatch() || name == QLatin1String("TVelkoBox")) {
    const auto* form = qobject_cast<kit::MessageBoxForm*>(dialog);
    // A dialog with one of these names but of another class is not taken as a box.
    if (!form) return false;
    e.kind = m.hasMatch() ? BoxKind::MKBox : BoxKind::Velko;
    e.slot = m.hasMatch() ? m.captured(1).toInt() : -1;
    // The operation is read from visible widgets in this order: a shown Button4 means the error
    // form, else a shown Label1 means the timer form, else a plain message.
    e.operation = !form->Button4->isHidden()  ? BoxOperation::ShowErrorMsg
                  : !form->Label1->isHidden() ? BoxOperation::ShowTimerMsg
                                              : BoxOperation::ShowMsg;
    e.text = ShownText(form->memoText());
    return true;
  }
  if (const auto* form = qobject_cast<kit::TYesNoBox*>(dialog)) {
    e.kind = BoxKind::YesNo;
    e.operation = BoxOperation::Ask;
    e.text = ShownText(form->memoText());
    return true;
  }
  if (const auto* form = qobject_cast<kit::TAboutBox*>(dialog)) {
    e.kind = BoxKind::About;
    e.operation = BoxOperation::ShowAbout;
    e.text = QStringList{form->ProductName->text(), form->Version->text(),  form->Copyright->text(),
                         form->Comment0->text(),    form->Comment1->text(), form->Comment2->text()}
                 .join(QLatin1Char('\n'));
    return true;
  }
  if (const auto* form = qobject_cast<kit::TDIRVIEWForm*>(dialog)) {
    e.kind = BoxKind::DirOpen;
    e.operation = BoxOperation::Execute;
    e.text = form->CurrentFolder;
    return true;
  }
  return false;
}

void Answer(QDialog* dialog, const BoxEvent& e) {
  if (e.kind == BoxKind::DirOpen) {
    if (!State().folder) return;
    // A hook that gives nullopt leaves the browser open. An empty folder closes it with 2, any
    // other folder with 1, after ChosenFolder is set.
    if (const std::optional<QString> folder = State().folder(e)) {
      auto* browser = static_cast<kit::TDIRVIEWForm*>(dialog);
      browser->ChosenFolder = *folder;
      browser->done(folder->isEmpty() ? 2 : 1);
    }
    return;
  }
  if (!State().box) return;
  // Any int the hook gives becomes the dialog's result as it stands.
  if (const std::optional<int> answer = State().box(e)) dialog->done(*answer);
}

void Shown(QDialog* dialog) {
  BoxEvent e;
  if (!ReadBox(dialog, e)) return;
  if (State().recording) {
    RecordedBox r{e.kind, e.operation, e.text, e.caption, e.slot, 0, QString()};
    QObject::connect(
        dialog, &QDialog::finished, dialog,
        [r, dialog](int result) mutable {
          if (const auto* browser = qobject_cast<kit::TDIRVIEWForm*>(dialog)) {
            r.folder = browser->ChosenFolder;
            result = r.folder.isEmpty() ? 2 : 1;
          }
          r.result = static_cast<qint16>(result);
          // Recording may have been switched off while the box was open; then the box is not
          // stored.
          if (State().recording) State().recorded.push_back(r);
        },
        Qt::SingleShotConnection);
  }
  // The hooks see the box once its modal loop runs, so that whatever they do to it (a click that
  // closes it too) happens as a user's would.
  QTimer::singleShot(0, dialog, [dialog, e] { Answer(dialog, e); });
}

class ShowFilter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Spontaneous Show events come from the window system, not from the program showing the
    // dialog, so only the latter count.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (dialog && dialog->isWindow()) Shown(dialog);
    }
    // Returning false lets the dialog still receive its Show event.
    return false;
  }
};

void Watch() {
  static ShowFilter* filter = nullptr;
  // Before a QCoreApplication exists this does nothing, so a later setter call is what installs
  // the filter. There is at most one filter, and it is parented to the application.
  if (filter || !QCoreApplication::instance()) return;
  filter = new ShowFilter;
  filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace

void SetBoxHook(BoxHook hook) {
  Watch();
  State().box = std::move(hook);
}
void SetFolderHook(FolderHook hook) {
  Watch();
  State().folder = std::move(hook);
}
void ClearHooks() {
  // Recording and the filter are left as they are.
  State().box = nullptr;
  State().folder = nullptr;
}

void SetBoxRecording(bool on) {
  Watch();
  State().recording = on;
}
const std::vector<RecordedBox>& RecordedBoxes() {
  return State().recorded;
}
void ClearRecordedBoxes() {
  State().recorded.clear();
}

BoxHook AnswerInTurn(std::vector<int> results) {
  // The shared pointers let copies of the hook share one queue and one position. With {1, 2}, the
  // first box gets 1, the second gets 2, and any later box is left unanswered.
  auto queue = std::make_shared<std::vector<int>>(std::move(results));
  auto next = std::make_shared<std::size_t>(0);
  return [queue, next](const BoxEvent&) -> std::optional<int> {
    if (*next >= queue->size()) return std::nullopt;
    return (*queue)[(*next)++];
  };
}

std::vector<int> ParseAnswerList(const QString& text) {
  std::vector<int> out;
  // The text is split on runs of commas and white space, and parts that are not numbers are
  // dropped: "1, x 3" gives {1, 3}.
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
  // Reached only for a value that is none of the named kinds.
  return "";
}

}  // namespace logven::boxwatch
