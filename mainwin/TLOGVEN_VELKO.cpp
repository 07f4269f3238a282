// The main window's life: creation and placement, the deferred start-up that restores settings and
// lists, and the close handling that saves them.
#include "mainwin/TLOGVEN_VELKO.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <new>

#include "engine/ResultFile.h"
#include "kit/ApplicationTitle.h"
#include "kit/Placement.h"
#include "kit/TMKBoxDlg.h"
#include "mainwin/BusyCursor.h"
#include "mainwin/DialogFolder.h"
#include "mainwin/EditorCopy.h"
#include "mainwin/HintSwitch.h"
#include "mainwin/ListFile.h"
#include "mainwin/MainWindowLook.h"
#include "mainwin/MainWindowSettings.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ResultListView.h"
#include "mainwin/SearchJob.h"
#include "mainwin/TColorBtn.h"
#include "mainwin/WindowSettings.h"
#include "platform/Registry.h"
#include "platform/ScreenWorkArea.h"
#include "shiftjis/FolderPath.h"

namespace logven {

using mainwin::BusyCursor;

// The hint filter is installed on the whole application, so it sees the events of every widget.
// BuildComponents must run before the connections, because they use the timers and actions it
// makes. FormCreate runs last, because it starts Timer_Create.
TLOGVEN_VELKO::TLOGVEN_VELKO(const ProgramIdentity& identity, QWidget* parent)
    : QMainWindow(parent), Identity(identity), Settings(identity),
      OpenDialogFolder(std::make_unique<mainwin::DialogFolder>()) {
  setObjectName(QStringLiteral("LOGVEN_VELKO"));
  setWindowTitle(QString::fromStdString(Identity.title()));
  hints_ = new mainwin::HintSwitch(this);
  qApp->installEventFilter(hints_);
  BuildComponents();
  // This is only a starting size. FormCreate passes it to PlaceMainWindow and then moves and
  // resizes the window to the stored placement.
  resize(427, 250 + menuBar()->sizeHint().height());

  connect(Timer_Create, &QTimer::timeout, this, &TLOGVEN_VELKO::Timer_CreateTimer);
  connect(TimerEROUT, &QTimer::timeout, this, &TLOGVEN_VELKO::TimerEROUTTimer);
  connect(Exit1, &QAction::triggered, this, &TLOGVEN_VELKO::Exit1Click);
  ConnectCommands();
  ConnectResultListKeys();
  ConnectSearch();
  FormCreate();
}

// A search still under way is stopped and waited for before the parts it reports to go.
TLOGVEN_VELKO::~TLOGVEN_VELKO() {
  delete Search;
}

void TLOGVEN_VELKO::FormCreate() {
  BusyCursor busy;
  mainwin::RemoveEditorCopies();  // the Shift-JIS copies a user's editor got in an earlier run
  CloseSaved = false;
  OpenDialogReady = false;
  StartupPending = true;
  // This message stays set until Timer_CreateTimer succeeds. If the window closes while
  // StartupPending is still true, closeEvent shows it.
  StartupError = QString::fromUtf8("エラー：１");
  setWindowIcon(QApplication::windowIcon());

  const std::string fp = Settings.text("FP");
  // When there is no primary screen, a 1024 by 768 screen is assumed.
  const QRect screen =
      QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
  workArea_.TaskbarHandle = 0;  // look for the taskbar afresh
  platform::DetectWorkArea(workArea_);
  const mainwin::Rect place =
      mainwin::PlaceMainWindow(fp, {screen.width(), screen.height()}, {width(), height()},
                               {workArea_.WorkLeft, workArea_.WorkTop, workArea_.WorkWidth, workArea_.WorkHeight});
  move(place.left, place.top);
  resize(place.width, place.height);

  Panel_OPEN->setText(QString::fromStdString(Identity.title()));
  Panel_OPEN->setGeometry(centralWidget()->rect());
  Panel_OPEN->raise();
  Panel_OPEN->show();
  // The menus stay disabled until start-up ends without error, so no command can run against lists
  // that have not been read yet.
  for (QMenu* menu : {MFILE0, MOption0, MHelp0}) menu->menuAction()->setEnabled(false);
  // The restoring runs from the event loop once the timer fires, after the constructor has
  // returned.
  Timer_Create->start();
}

void TLOGVEN_VELKO::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The pull into the work area happens on the first show only.
  if (pulledIn_) return;
  pulledIn_ = true;
  // The stored height may be less than the window can be, and the frame comes on top: once shown
  // with its real size, the window is pulled into the work area again.
  QTimer::singleShot(0, this, [this] { kit::PullIntoWorkArea(this, workArea_); });
}

void TLOGVEN_VELKO::Timer_CreateTimer() {
  // The timer is stopped first so that it does not fire again. Nothing is done if start-up has
  // already run or if the window has already closed and saved.
  Timer_Create->stop();
  if (!StartupPending || CloseSaved) return;
  BusyCursor busy;
  ResultFilePath = Identity.resultFilePath();
  try {
    RestoreSettings();

    CaptionText = QString::fromStdString(Identity.title()) + QLatin1Char(' ');
    kit::SetApplicationTitle(CaptionText);
    setWindowTitle(CaptionText);

    const mainwin::ShortcutPaths links = mainwin::ReadShortcutPaths(Settings, Identity.title());
    GroupLink = links.group;
    DesktopLink = links.desktop;
    StartupLink = links.startup;

    std::vector<std::string> entries;
    mainwin::ReadListFile(Identity.fileListPath(), entries);
    SetRegisteredPaths(entries);
    UpdateCountLabel();
    // ListBoxFNF shows only while MSSN is checked, and RestoreSettings set that mark just before.
    ListBoxFNF->setVisible(MSSN->isChecked());
    RebuildNameList();

    mainwin::ReadListFile(Identity.historyListPath(), entries);
    SetHistoryEntries(entries);
  } catch (const std::bad_alloc&) {
    StartupError = QString::fromUtf8("初期化:メモリーが確保出来ません・・・");
    TimerEROUT->start();
    return;
  }
  // This point is reached only without an exception. Clearing the flag is what lets closeEvent
  // save the settings from now on.
  StartupPending = false;
  StartupError.clear();
  Panel_OPEN->hide();
  for (QMenu* menu : {MFILE0, MOption0, MHelp0}) menu->menuAction()->setEnabled(true);
}

void TLOGVEN_VELKO::TimerEROUTTimer() {
  TimerEROUT->stop();
  // The close request goes through closeEvent like any other.
  close();
}

void TLOGVEN_VELKO::Exit1Click() {
  close();
}

void TLOGVEN_VELKO::RestoreSettings() {
  const mainwin::StoredSettings s = mainwin::ReadStoredSettings(Settings, Identity.appDir());
  // The marks are set quietly; each effect is applied here, once, whether the mark changed or not.
  const QSignalBlocker quiet[]{QSignalBlocker(BackColor), QSignalBlocker(MHELP_MINI), QSignalBlocker(MSSN),
                               QSignalBlocker(MF_ALL),    QSignalBlocker(MO_BIGFONT), QSignalBlocker(MO_AND),
                               QSignalBlocker(MO_CANMA)};
  // The blockers form one array, so all seven marks stay quiet until the function returns.
  BackColor->setChecked(s.backColor);
  ApplyBackColor();
  SetHintsShown(s.miniHelp);
  LastFolder = s.filePath;
  MSSN->setChecked(s.nameOnly);
  Edit1->setText(QString::fromStdString(s.keywordText));
  MF_ALL->setChecked(s.allFiles);
  ApplyAllFileColors();
  MO_BIGFONT->setChecked(s.bigFont);
  ApplyListFonts();
  ComboBox_HOST->setCurrentIndex(mainwin::HostIndexFromSetting(s.host, ComboBox_HOST->count()));
  ApplyHostEffect();
  MO_AND->setChecked(s.matchAll);
  ApplyAndMark();
  MO_CANMA->setChecked(s.semicolon);
  ApplySeparatorMark();
}

void TLOGVEN_VELKO::SaveSettings() {
  // Both list files are written before the settings. The placement is measured against the primary
  // screen, or against the window's own size when there is no screen.
  mainwin::WriteListFile(Identity.fileListPath(), RegisteredPaths());
  mainwin::WriteListFile(Identity.historyListPath(), HistoryEntries());
  mainwin::StoredSettings s;
  const QRect screen =
      QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, width(), height());
  s.placement = mainwin::FormatPlacement(
      mainwin::StorablePlacement({x(), y(), width(), height()}, {screen.width(), screen.height()}));
  s.backColor = BackColor->isChecked();
  s.miniHelp = HintsShown();
  s.filePath = LastFolder;
  s.nameOnly = MSSN->isChecked();
  s.keywordText = Edit1->text().toStdString();
  s.allFiles = MF_ALL->isChecked();
  s.bigFont = MO_BIGFONT->isChecked();
  // The host is stored as its index in decimal text. RestoreSettings maps it back through
  // HostIndexFromSetting, bounded by the item count.
  s.host = std::to_string(ComboBox_HOST->currentIndex());
  s.matchAll = MO_AND->isChecked();
  s.semicolon = MO_CANMA->isChecked();
  mainwin::WriteStoredSettings(Settings, s);
}

void TLOGVEN_VELKO::closeEvent(QCloseEvent* event) {
  StopRunningWork();  // a running search or pass over files stops at its next boundary
  // Once saved, every later close request is accepted at once and nothing is saved again.
  if (CloseSaved) {
    event->accept();
    return;
  }
  if (closing_) {  // a request while the first one is being handled: that one closes the window
    event->ignore();
    return;
  }
  closing_ = true;
  if (StartupPending) Timer_Create->stop();  // a closing window does not start up any more
  // If start-up never finished, the message is shown and nothing is saved, so the partly restored
  // state does not overwrite the stored settings.
  if (StartupPending) {
    MKBoxDlg1->ShowMsg(StartupError + QLatin1Char('\n') + QString::fromUtf8("強制終了します。"));
  } else {
    BusyCursor busy;
    SaveSettings();
  }
  CloseSaved = true;
  closing_ = false;
  // A search under way ends, writes its result and opens it, hidden; the window goes after that.
  if (!Idle() && testAttribute(Qt::WA_DeleteOnClose)) {
    // DeleteIfIdle takes over the deletion and deletes the window once Idle is true. Without this,
    // the window would be deleted while a search or a pass over files still reports to it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    deleteWhenIdle_ = true;
  }
  event->accept();
}

bool TLOGVEN_VELKO::Idle() const {
  // The window is idle when no event-running handler is inside, no search runs, and no viewer pass
  // exists.
  return eventLoopUsers_ == 0 && !SearchRunning && !Viewers;
}

void TLOGVEN_VELKO::DeleteIfIdle() {
  // deleteWhenIdle_ is cleared first, so a second call cannot schedule the deletion again.
  // deleteLater lets the current handler finish before the object goes.
  if (deleteWhenIdle_ && Idle()) {
    deleteWhenIdle_ = false;
    deleteLater();
  }
}

bool TLOGVEN_VELKO::eventFilter(QObject* watched, QEvent* event) {
  // When the central widget is resized, the cover panel is kept over all of it and the file band
  // is refitted to the new room.
  if (watched == centralWidget() && event->type() == QEvent::Resize) {
    Panel_OPEN->setGeometry(centralWidget()->rect());
    FitFileBand();
  } else if (watched == Edit2 && event->type() == QEvent::FocusOut) {
    // Leaving Edit2 hides its panel.
    Panel_Edit->hide();
  } else if (event->type() == QEvent::MouseButtonPress &&
             (watched == ListBox1->viewport() || watched == ListBoxFNF->viewport())) {
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::RightButton) {
      // The list passed is the one whose viewport received the press.
      ListBoxMouseDown(watched == ListBox1->viewport() ? ListBox1 : ListBoxFNF, press->button());
      return true;  // a right press opens the menu and leaves the selection alone
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- Effects of the settings ----

void TLOGVEN_VELKO::ApplyBackColor() {
  BusyCursor busy;
  const bool on = BackColor->isChecked();
  // With the mark on, each field takes the application's base colour. With it off, each takes its
  // parent's window colour and blends with its panel. The combo box also needs its Button colour
  // set, because it draws its face from that.
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, ListBox1, ListBoxFNF, ListBox_Title, ComboBox_HOST, Edit2}) {
    QPalette p = w->palette();
    const QColor c =
        on ? QApplication::palette().color(QPalette::Base) : w->parentWidget()->palette().color(QPalette::Window);
    p.setColor(QPalette::Base, c);
    if (w == ComboBox_HOST) p.setColor(QPalette::Button, c);
    w->setPalette(p);
  }
}

void TLOGVEN_VELKO::ApplyAllFileColors() {
  if (MF_ALL->isChecked()) {
    // With the mark on, the button shows a green face and a black caption. With it off, invalid
    // colours make TColorBtn fall back to the parent's background and the window-text colour.
    ColorBtn_ALL->setFaceColor(QColor(0, 255, 0));
    ColorBtn_ALL->setCaptionColor(Qt::black);
  } else {
    ColorBtn_ALL->setFaceColor(QColor());
    ColorBtn_ALL->setCaptionColor(QColor());
  }
}

void TLOGVEN_VELKO::ApplyListFonts() {
  // The big-font mark gives the lists the window's own font; otherwise they get the smaller list
  // font.
  const QFont f = MO_BIGFONT->isChecked() ? font() : mainwin::SmallListFont();
  for (QWidget* list : std::initializer_list<QWidget*>{ListBox1, ListBoxFNF, ListBox_Title}) list->setFont(f);
}

void TLOGVEN_VELKO::ApplyHostEffect() {
  const int index = ComboBox_HOST->currentIndex();
  // Indices below 4 show the AND/OR mark, and index 4 shows the title panel instead, raised above
  // what it overlaps. For example, index 5 shows neither.
  Label_ANDOR->setVisible(index < 4);
  Panel_NIF_Title->setVisible(index == 4);
  if (index == 4) Panel_NIF_Title->raise();
}

void TLOGVEN_VELKO::ApplyAndMark() {
  const bool all = MO_AND->isChecked();
  // The label shows A while every word must match and O otherwise, in red and blue respectively.
  Label_ANDOR->setText(all ? QStringLiteral("A") : QStringLiteral("O"));
  mainwin::SetLabelColors(Label_ANDOR, all ? QColor(255, 0, 0) : QColor(0, 0, 255), Qt::white);
}

void TLOGVEN_VELKO::ApplySeparatorMark() {
  // The separator is a comma by default and a semicolon while MO_CANMA is checked.
  Label_Canma->setText(QStringLiteral(","));
  if (MO_CANMA->isChecked()) Label_Canma->setText(QStringLiteral(";"));
}

void TLOGVEN_VELKO::SetHintsShown(bool on) {
  // Both the switch and the menu mark are set, so they agree whichever way the change came.
  // SaveSettings reads the switch back through HintsShown.
  hints_->setShown(on);
  MHELP_MINI->setChecked(on);
}

bool TLOGVEN_VELKO::HintsShown() const {
  return hints_->shown();
}

}  // namespace logven
