#include "kit/TDIROPENDLG.h"

#include <QApplication>
#include <QListWidget>
#include <memory>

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
  form->exec();  // the choice is ChosenFolder, whatever the modal result
  return form->ChosenFolder;
}

}  // namespace logven::kit
