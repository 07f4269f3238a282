// The registered log files: adding, selecting, moving, removing, the name-only view, the band's
// resize bar and the lists' popup menu.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#ifdef LOGVEN_ARCHIVES
#include "archive/ArchiveNames.h"
#endif
#include "kit/TMKBoxDlg.h"
#include "mainwin/BandLayout.h"
#include "mainwin/BusyCursor.h"
#include "mainwin/DialogFolder.h"
#include "mainwin/KeepAlive.h"
#include "mainwin/SjisText.h"
#include "mainwin/TColorBtn.h"
#include "mainwin/TLOGVEN_VELKO.h"
#include "mainwin/WidgetFocus.h"
#include "shiftjis/FolderPath.h"

namespace logven {

using mainwin::BusyCursor;
using mainwin::ListRows;

namespace {

std::string ItemBytes(const QListWidgetItem* item) {
  return item->data(TLOGVEN_VELKO::PathRole).toByteArray().toStdString();
}

ListRows RowsOf(const QListWidget* list) {
  ListRows rows;
  for (int i = 0; i < list->count(); ++i) rows.append(ItemBytes(list->item(i)), list->item(i)->isSelected());
  return rows;
}

void FillList(QListWidget* list, const ListRows& rows) {
  list->clear();
  for (int i = 0; i < rows.count(); ++i) {
    auto* item = new QListWidgetItem(mainwin::PathToQString(rows.items[i]), list);
    item->setData(TLOGVEN_VELKO::PathRole, QByteArray::fromStdString(rows.items[i]));
    item->setSelected(rows.selected[i]);
  }
}

}  // namespace

std::vector<std::string> TLOGVEN_VELKO::RegisteredPaths() const {
  return RowsOf(ListBox1).items;
}

void TLOGVEN_VELKO::SetRegisteredPaths(const std::vector<std::string>& paths) {
  ListRows rows;
  for (const auto& p : paths) rows.append(p);
  FillList(ListBox1, rows);
}

QListWidget* TLOGVEN_VELKO::CountingView() const {
  return MSSN->isChecked() ? ListBoxFNF : ListBox1;
}

void TLOGVEN_VELKO::UpdateCountLabel() {
  Label10->setText(mainwin::CountLabelText(ListBox1->count()));
}

void TLOGVEN_VELKO::RebuildNameList() {
  if (!MSSN->isChecked()) return;
  BusyCursor busy;
  ListRows names;
  for (const auto& path : RegisteredPaths()) names.append(mainwin::FileNamePart(path));
  FillList(ListBoxFNF, names);
}

void TLOGVEN_VELKO::AddFiles(const std::vector<std::string>& paths) {
  ListRows rows = RowsOf(ListBox1);
  for (const auto& p : paths) rows.append(p);
  FillList(ListBox1, rows);
  UpdateCountLabel();
  RebuildNameList();
}

void TLOGVEN_VELKO::ColorBtn4Click() {
  if (!OpenDialogReady) {
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setWindowTitle(QString::fromUtf8("ファイルの選択"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFiles);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // Patterns are matched without regard to letter case.
    QStringList filters{QString::fromUtf8("テキスト/DOC/LOG files (*.TXT *.DOC *.LOG)"),
                        QStringLiteral("DELPHI PAS files (*.PAS)"),
                        QString::fromUtf8("テキスト files (*.TXT)"),
                        QStringLiteral("DOC files (*.DOC)"),
                        QStringLiteral("LOG files (*.LOG)"),
                        QStringLiteral("ALL files (*)")};
#ifdef LOGVEN_ARCHIVES
    // The archives whose members are searched, as a type of their own after the logs.
    QStringList archives;
    for (const auto& pattern : archive::ArchivePatterns()) archives << QString::fromStdString(pattern);
    filters.insert(1, QString::fromUtf8("書庫 files (") + archives.join(QLatin1Char(' ')) + QLatin1Char(')'));
#endif
    OpenDialog1->setNameFilters(filters);
    // The name box starts with the patterns; later uses show the last chosen file.
    OpenDialog1->selectFile(QStringLiteral("*.TXT;*.DOC;*.LOG"));
    OpenDialogReady = true;
  }
  // The folder is handed over by its bytes, never by the text it is shown as.
  OpenDialog1->setDirectory(OpenDialogFolder->Open(text::YenCut(LastFolder)));
  if (OpenDialog1->exec() != QDialog::Accepted) {
    QApplication::beep();
    return;
  }
  std::vector<std::string> chosen;
  for (const QString& f : OpenDialog1->selectedFiles()) chosen.push_back(OpenDialogFolder->PathOf(f));
  const std::string openedIn = OpenDialogFolder->PathOf(OpenDialog1->directory().absolutePath());
  if (chosen.empty()) {
    LastFolder = text::YenAdd(openedIn);
    MKBoxDlg1->ShowTimerMsg(QString::fromUtf8("対象ファイルが選択されていません・・・"));
    return;
  }
  const std::string& first = chosen.front();
  const std::size_t slash = first.rfind('/');
  LastFolder = slash == std::string::npos ? text::YenAdd(openedIn) : first.substr(0, slash + 1);
  AddFiles(chosen);
  mainwin::FocusIfPossible(Edit1);
}

void TLOGVEN_VELKO::SelectAllFiles() {
  for (QListWidget* list : {ListBox1, ListBoxFNF}) list->selectAll();
}

void TLOGVEN_VELKO::ColorBtn_ALLClick() {
  SelectAllFiles();
}

void TLOGVEN_VELKO::MoveSelected(bool up) {
  BusyCursor busy;
  QListWidget* view = CountingView();
  ListRows v = RowsOf(view);
  if (view == ListBox1) {
    mainwin::MoveSelected(v, nullptr, up);
  } else {
    ListRows f = RowsOf(ListBox1);
    mainwin::MoveSelected(v, &f, up);
    FillList(ListBox1, f);
  }
  FillList(view, v);
  mainwin::FocusIfPossible(view);
}

void TLOGVEN_VELKO::ColorBtn_UPClick() {
  // One handler for both buttons; the sender tells up from down.
  MoveSelected(sender() != ColorBtn7);
}

void TLOGVEN_VELKO::RemoveSelected() {
  BusyCursor busy;
  QListWidget* view = CountingView();
  if (view->count() > 0) {
    ListRows v = RowsOf(view);
    if (view == ListBox1) {
      mainwin::RemoveSelected(v, nullptr);
    } else {
      ListRows f = RowsOf(ListBox1);
      mainwin::RemoveSelected(v, &f);
      FillList(ListBox1, f);
    }
    FillList(view, v);
    UpdateCountLabel();
  }
  mainwin::FocusIfPossible(view);
}

void TLOGVEN_VELKO::ColorBtn8Click() {
  RemoveSelected();
}

void TLOGVEN_VELKO::ToggleNameOnlyView() {
  if (ToggleGuard) {  // a second toggle while the first one lets events run is taken back
    const QSignalBlocker quiet(MSSN);
    MSSN->setChecked(!MSSN->isChecked());
    return;
  }
  ToggleGuard = true;
  mainwin::KeepAlive alive(*this);
  QCoreApplication::processEvents();
  ListBoxFNF->setVisible(MSSN->isChecked());
  if (MSSN->isChecked()) RebuildNameList();
  ListBox1->clearSelection();
  ListBoxFNF->clearSelection();
  ToggleGuard = false;
}

void TLOGVEN_VELKO::Panel_FNVMouseUp(int y) {
  // Let go below the window, the band stops where the search band and the bar stay in sight.
  fileBandHeight_ = mainwin::ResizedBandHeight(Panel_FN->height(), y, FileBandRoom());
  Panel_FN->setFixedHeight(fileBandHeight_);
}

int TLOGVEN_VELKO::FileBandRoom() const {
  return static_cast<const mainwin::BandLayout*>(centralWidget()->layout())->RoomFor(Panel_FN);
}

void TLOGVEN_VELKO::FitFileBand() {
  // A window made smaller takes the room from the band, down to its least height, before the search
  // band or the bar go out of sight; made larger again, it gives the band back up to its height.
  const int shown = mainwin::ResizedBandHeight(fileBandHeight_, 0, FileBandRoom());
  if (shown != Panel_FN->height()) Panel_FN->setFixedHeight(shown);
}

void TLOGVEN_VELKO::ListBoxMouseDown(QListWidget* list, Qt::MouseButton button) {
  if (BusyMark || button != Qt::RightButton) return;
  mainwin::KeepAlive alive(*this);
  BusyMark = true;
  PopupSource = list;
  QApplication::setOverrideCursor(Qt::WaitCursor);  // PopupMenu1Popup puts it back
  // Half the font's height, negative as a font given in points reads.
  const int h = -(QFontInfo(ListBox1->font()).pixelSize() / 2);
  QCoreApplication::processEvents();
  PopupMenu1->popup(QCursor::pos() + QPoint(h, h));
}

void TLOGVEN_VELKO::PopupMenu1Popup() {
  mainwin::KeepAlive alive(*this);
  QCoreApplication::processEvents();
  BusyMark = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace logven
