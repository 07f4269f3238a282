#include "kit/TDIROPENDLG.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <memory>

#include "kit/KitInternal.h"
#include "kit/Placement.h"
#include "kit/TDIRVIEWForm.h"
#include "platform/PathText.h"
#include "platform/SystemFolders.h"

namespace logven::kit {

QString TDIROPENDLG::Execute() {
  auto form = std::make_unique<TDIRVIEWForm>();
  PlaceKitDialog(form.get(), form->size() + WindowFrameExtra(source_), source_);
  form->FillDriveList();

  const QString own = platform::pathAsText(platform::executableFolder());
  try {
    form->GoToFolder(directory_.isEmpty() ? own : directory_);
  } catch (const std::exception&) {
    form->GoToFolder(own);  // an error here leaves Execute; the form goes with it
  }
  form->ShowFolder(form->CurrentFolder);
  form->ApplyListColors(standardColor_);
  form->ListBox1->setFocus();  // the folder list is the first stop of the tab order

  const QString title = CaptionOrAppTitle(title_);
  form->VelkoBoxDlg1->SetTitle(title);
  form->VelkoBoxDlg1->SetSourceHandle(form.get());
  form->setWindowTitle(title + QStringLiteral(" フォルダーの参照"));
  form->setWindowIcon(QApplication::windowIcon());

  BoxEvent event;
  event.kind = BoxKind::DirOpen;
  event.operation = BoxOperation::Execute;
  event.text = form->CurrentFolder;
  event.caption = form->windowTitle();
  event.dialog = form.get();
  if (const std::optional<QString> folder = detail::AskFolderHook(event)) {
    TDIRVIEWForm* box = form.get();
    const QString chosen = *folder;
    QTimer::singleShot(0, box, [box, chosen] {
      box->ChosenFolder = chosen;
      box->done(chosen.isEmpty() ? 2 : 1);
    });
  }
  form->exec();  // the choice is ChosenFolder, whatever the modal result
  const QString chosen = form->ChosenFolder;
  detail::RecordBox(
      RecordedBox{event.kind, event.operation, event.text, event.caption, -1, chosen.isEmpty() ? 2 : 1, chosen});
  return chosen;
}

}  // namespace logven::kit
