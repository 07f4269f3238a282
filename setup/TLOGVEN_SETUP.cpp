/*
 * Builds the installer window and sets it up for its run mode. The constructor calls BuildControls
 * and then FormCreate. FormCreate computes the file names, titles and Windows folder. In a
 * non-normal mode it starts one timer and returns while the window stays hidden; otherwise it
 * fills the install form with the default folder and the group list. The folder field keeps the
 * bytes of the folder it was last given in ShownFolder_, and FieldFolder reads the field's text
 * back against them. closeEvent stops every timer and emits closed only once; SetBusy keeps the
 * override cursor pushed at most once.
 */
#include "setup/TLOGVEN_SETUP.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "kit/ApplicationTitle.h"
#include "kit/KitLook.h"
#include "kit/ModalAnswer.h"
#include "kit/TDIROPENDLG.h"
#include "kit/TVelkoBoxDlg.h"
#include "kit/TYesNoBoxDlg.h"
#include "platform/PathText.h"
#include "platform/Registry.h"
#include "platform/SystemFolders.h"
#include "progman/ProgmanCommands.h"
#include "setup/SetupRules.h"
#include "shiftjis/FolderPath.h"

namespace logven {

namespace {

// Texts of this window are UTF-8, and fromStdString reads them as such.
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// The parent owns the button, so it is deleted with the window; the object name matches the form's
// control name.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint, QRect place) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setToolTip(hint);
  b->setGeometry(place);
  return b;
}

}  // namespace

// BuildControls must run before FormCreate, which writes into the labels, the field and the timers
// it creates.
TLOGVEN_SETUP::TLOGVEN_SETUP(const ProgramIdentity& identity, RunMode runMode, QWidget* parent)
    : QWidget(parent), Identity(identity), Settings(identity), Mode(runMode) {
  setObjectName("TLOGVEN_SETUP");
  setWindowTitle(QStringLiteral("LOGVENインスツール"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setFont(kit::KitFont(13));
  // The controls are placed by fixed pixel geometry, so the window cannot be resized.
  setFixedSize(441, 171);
  BuildControls();
  FormCreate();
}

// Restores the override cursor if one is still pushed; busy_ keeps this from restoring a cursor
// that was never pushed.
TLOGVEN_SETUP::~TLOGVEN_SETUP() {
  SetBusy(false);
}

void TLOGVEN_SETUP::BuildControls() {
  Label1 = new QLabel(QStringLiteral("を置くフォルダーの設定："), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(8, 8, 288, 18);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(8, 32, 289, 26);
  Edit1->setToolTip(QStringLiteral("登録するフォルダーの設定"));
  Button4 = MakeButton(this, "Button4", QStringLiteral("初期値"), QStringLiteral("初期値に戻す"), {296, 8, 57, 24});
  Button1 = MakeButton(this, "Button1", QStringLiteral("参照"), QStringLiteral("既に存在するフォルダーから選択する時"),
                       {296, 32, 57, 25});
  CheckBoxBkColor = new QCheckBox(QStringLiteral("標準色"), this);
  CheckBoxBkColor->setObjectName("CheckBoxBkColor");
  CheckBoxBkColor->setGeometry(360, 24, 73, 17);
  CheckBoxBkColor->setChecked(true);
  Label2 = new QLabel(QStringLiteral("を登録するグループの選択："), this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(8, 80, 300, 18);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setGeometry(8, 104, 313, 26);
  // The user may type a group name that is not in the list; NoInsert keeps that text out of the
  // list's entries.
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setToolTip(QStringLiteral("登録グループ名を選びます"));
  Button2 = MakeButton(this, "Button2", QStringLiteral("中止"), QStringLiteral("インスツールを中止します"),
                       {352, 64, 73, 33});
  // "設定中" lies beneath "設定" and shows through while the install hides "設定".
  Button5 = MakeButton(this, "Button5", QStringLiteral("設定中"), QString(), {352, 104, 73, 33});
  // Created after Button5 at the same place, so this sibling is stacked above it.
  Button3 =
      MakeButton(this, "Button3", QStringLiteral("設定"), QStringLiteral("現在の設定値で登録する"), {352, 104, 73, 33});
  CheckBoxST = new QCheckBox(QStringLiteral("スタートアップグループにも、アイコンを登録する。"), this);
  CheckBoxST->setObjectName("CheckBoxST");
  CheckBoxST->setGeometry(8, 144, 401, 17);

  setTabOrder(Edit1, Button4);
  setTabOrder(Button4, Button1);
  setTabOrder(Button1, ComboBox1);
  setTabOrder(ComboBox1, Button3);
  setTabOrder(Button3, Button2);
  setTabOrder(Button2, Button5);
  setTabOrder(Button5, CheckBoxST);
  setTabOrder(CheckBoxST, CheckBoxBkColor);

  connect(Button1, &QPushButton::clicked, this, &TLOGVEN_SETUP::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TLOGVEN_SETUP::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TLOGVEN_SETUP::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TLOGVEN_SETUP::Button4Click);
  connect(CheckBoxBkColor, &QCheckBox::clicked, this, &TLOGVEN_SETUP::CheckBoxBkColorClick);

  YesNoBoxDlg1 = new kit::TYesNoBoxDlg(this);
  YesNoBoxDlg1->setObjectName("YesNoBoxDlg1");
  VelkoBoxDlg1 = new kit::TVelkoBoxDlg(this);
  VelkoBoxDlg1->setObjectName("VelkoBoxDlg1");
  DIROPENDLG1 = new kit::TDIROPENDLG(this);
  DIROPENDLG1->setObjectName("DIROPENDLG1");

  // No timer is started here. Each handler stops its own timer first, so one start runs its
  // handler once, unless the handler restarts it (as Timer3Timer does).
  auto makeTimer = [this](const char* name, int interval, void (TLOGVEN_SETUP::*handler)()) {
    auto* t = new QTimer(this);
    t->setObjectName(name);
    t->setInterval(interval);
    connect(t, &QTimer::timeout, this, handler);
    return t;
  };
  Timer1 = makeTimer("Timer1", 500, &TLOGVEN_SETUP::Timer1Timer);
  Timer2 = makeTimer("Timer2", 500, &TLOGVEN_SETUP::Timer2Timer);
  // A 1000 ms interval makes kMaxDeleteTries tries last about that many seconds.
  Timer3 = makeTimer("Timer3", 1000, &TLOGVEN_SETUP::Timer3Timer);
  TimerErOut = makeTimer("TimerErOut", 1000, &TLOGVEN_SETUP::TimerErOutTimer);
}

void TLOGVEN_SETUP::FormCreate() {
  setWindowIcon(QApplication::windowIcon());
  // The first entry is the executable; DeleteProgramFiles skips it and leaves it to the
  // self-removal copy.
  ProgramFileNames_ = setup::ProgramFileNames(Identity.appId());
  // The application title is AppTitle until this window replaces it with its caption.
  VersionTitle_ = setup::VersionTitle(Identity.title(), Identity.version());
  UninstallTitle_ = setup::UninstallTitle(Identity.title(), Identity.version());
  // The uninstall joins this value directly with the uninstaller's file name.
  WindowsDir_ = text::YenAdd(platform::windowsFolder());

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    // Centres on the primary screen: on 1920×1080 the 441×171 window goes to (739, 454).
    move((s.width() - width()) / 2, (s.height() - height()) / 2);
  }
  ApplyFormColour();

  // Each non-normal mode starts one timer, so its work runs from the event loop after
  // construction, 500 or 1000 ms later.
  if (Mode != RunMode::Normal) {
    // The uninstall modes stay hidden; only their boxes are seen.
    if (Mode == RunMode::Uninstall)
      Timer1->start();
    else if (Mode == RunMode::SelfRemoval)
      Timer2->start();
    else
      TimerErOut->start();
    setWindowTitle(q(VersionTitle_ + " アンインスツール"));
    kit::SetApplicationTitle(windowTitle());
    return;
  }

  setWindowTitle(q(VersionTitle_ + " インスツール"));
  kit::SetApplicationTitle(windowTitle());
  // The labels' fixed texts gain the AppId in front, as in AppId + "を置くフォルダーの設定：".
  Label1->setText(q(Identity.appId()) + Label1->text());
  Label2->setText(q(Identity.appId()) + Label2->text());
  LetMessagesRun();

  StoredFolder_ = Settings.installFolder();
  StoredGroup_ = Settings.group();
  // A non-empty stored EXEPATH wins over the drive root + "VuVIRU32/" + AppId.
  DefaultFolder_ = setup::DefaultFolder(platform::driveRoot(), Identity.appId(), StoredFolder_);
  ShowFolder(DefaultFolder_);
  LetMessagesRun();
  FillGroupField();
}

// A failed request shows its message and leaves the group field unfilled.
void TLOGVEN_SETUP::FillGroupField() {
  auto names = RequestGroupList();
  if (!names) {
    ShowMessage("グループ名の取得に失敗しました・・・");
    return;
  }
  setup::GroupChoice choice = setup::ArrangeGroupList(*names, StoredGroup_);
  ComboBox1->clear();
  for (const auto& entry : choice.entries) ComboBox1->addItem(q(entry));
  ComboBox1->setCurrentIndex(choice.selected);
}

// CheckBoxBkColorClick runs last, because an unchecked box takes the window colour set just
// before.
void TLOGVEN_SETUP::ApplyFormColour() {
  // FormPaint: the window colour unless the window text is black, then the button face.
  QPalette p = palette();
  p.setColor(QPalette::Window, kit::KitBackgroundColor(QApplication::palette()));
  setPalette(p);
  setAutoFillBackground(true);
  CheckBoxBkColorClick();
}

// Follows a change of the application palette, so the window and field colours track the desktop's
// colours.
void TLOGVEN_SETUP::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ApplicationPaletteChange) ApplyFormColour();
  QWidget::changeEvent(event);
}

// When checked, the fields use the application's Base colour; when unchecked, they take the
// window's background colour.
void TLOGVEN_SETUP::CheckBoxBkColorClick() {
  const QColor base =
      CheckBoxBkColor->isChecked() ? QApplication::palette().color(QPalette::Base) : palette().color(QPalette::Window);
  for (QWidget* field : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(ComboBox1)}) {
    QPalette p = field->palette();
    p.setColor(QPalette::Base, base);
    field->setPalette(p);
  }
}

// The browser opens at the folder the field currently stands for. An empty result (cancel) leaves
// the field unchanged.
void TLOGVEN_SETUP::Button1Click() {
  DIROPENDLG1->SetStandardColor(CheckBoxBkColor->isChecked());
  DIROPENDLG1->SetTitle(QStringLiteral("登録先"));
  // The browser speaks in the lossless text form of paths (platform/PathText.h).
  DIROPENDLG1->SetDirectory(platform::pathAsText(FieldFolder()));
  const QString chosen = DIROPENDLG1->Execute();
  if (!chosen.isEmpty()) ShowFolder(platform::pathFromText(chosen));
  Edit1->setFocus();
}

void TLOGVEN_SETUP::ShowFolder(const std::string& folder) {
  // Must be set together with the text: FieldFolderBytes matches the field's leading names against
  // these bytes.
  ShownFolder_ = folder;
  Edit1->setText(platform::readablePath(folder));
  Edit1->setCursorPosition(0);  // a long path shows its start, where it differs from others
}

std::string TLOGVEN_SETUP::FieldFolder() const {
  return setup::FieldFolderBytes(Edit1->text(), ShownFolder_);
}

void TLOGVEN_SETUP::Button4Click() {
  ShowFolder(DefaultFolder_);
  Edit1->setFocus();
}

void TLOGVEN_SETUP::Button2Click() {
  ShowMessage("インスツールを中止します。");
  close();
}

// Every close is accepted and restores the cursor. Only the first one stops the timers and emits
// closed, so a second close() from a handler is harmless.
void TLOGVEN_SETUP::closeEvent(QCloseEvent* event) {
  SetBusy(false);
  event->accept();
  if (closed_) return;
  closed_ = true;
  Timer1->stop();
  Timer2->stop();
  Timer3->stop();
  TimerErOut->stop();
  emit closed();
}

void TLOGVEN_SETUP::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A focused button takes Enter itself, as on the form library's forms; else "設定".
      if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button != Button5)
        button->click();
      else if (Button3->isVisible())
        Button3->click();
      return;
    case Qt::Key_Escape:
      Button2->click();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TLOGVEN_SETUP::ShowMessage(const std::string& text) {
  VelkoBoxDlg1->ShowMsg(q(text));
}

kit::Answer TLOGVEN_SETUP::Ask(const std::string& question) {
  return kit::AnswerOf(YesNoBoxDlg1->Ask(q(question)));
}

// busy_ mirrors whether this window has pushed a wait cursor, so repeated calls with the same
// value leave the stack balanced.
void TLOGVEN_SETUP::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// Shows "設定" again over "設定中". QPointer goes null if the remembered widget was destroyed, so focus
// then stays where it is.
void TLOGVEN_SETUP::BackToIdle() {
  Button3->show();
  if (idleFocus_) idleFocus_->setFocus();
  SetBusy(false);
}

// Runs pending events between long steps, so boxes and repaints appear; handlers of those events
// may run inside this call.
void TLOGVEN_SETUP::LetMessagesRun() {
  QCoreApplication::processEvents();
}

}  // namespace logven
