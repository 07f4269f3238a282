// The option and help menus, the About box, the icon items, and the wiring of every command.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <utility>

#include "app/CopyUnit.h"
#include "engine/ResultFile.h"
#include "kit/ModalAnswer.h"
#include "kit/TAboutBoxDlg.h"
#include "kit/TMKBoxDlg.h"
#include "kit/TYesNoBoxDlg.h"
#include "mainwin/BusyCursor.h"
#include "mainwin/ExistingFile.h"
#include "mainwin/HintSwitch.h"
#include "mainwin/KeepAlive.h"
#include "mainwin/MainWindowSettings.h"
#include "mainwin/ResizeBar.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ResultListView.h"
#include "mainwin/SjisValidator.h"
#include "mainwin/TColorBtn.h"
#include "mainwin/TLOGVEN_VELKO.h"
#include "platform/DesktopLauncher.h"
#include "platform/Launcher.h"
#include "platform/SystemFolders.h"
#include "progman/ProgmanCommands.h"
#include "shiftjis/FolderPath.h"

namespace logven {

using mainwin::BusyCursor;

// Must run after BuildComponents, since it connects members created there. Qt connects a pair
// again on every call, so calling this twice would run each handler twice.
void TLOGVEN_VELKO::ConnectCommands() {
  // Menu items that show a check mark: Qt sets the mark, the handler applies what it stands for.
  for (auto [item, handler] : {std::pair{MSSN, &TLOGVEN_VELKO::ToggleNameOnlyView},
                               {MF_ALL, &TLOGVEN_VELKO::MF_ALLClick},
                               {MO_AND, &TLOGVEN_VELKO::MO_ANDClick},
                               {MO_CANMA, &TLOGVEN_VELKO::MO_CANMAClick},
                               {MO_BIGFONT, &TLOGVEN_VELKO::MO_BIGFONTClick},
                               {BackColor, &TLOGVEN_VELKO::BackColorClick},
                               {MHELP_MINI, &TLOGVEN_VELKO::MHELP_MINIClick}})
    connect(item, &QAction::toggled, this, handler);

  // Plain commands use triggered; only the checkable items above use toggled.
  connect(MHELP_MOKUJI, &QAction::triggered, this, &TLOGVEN_VELKO::MHELP_MOKUJIClick);
  connect(MHELP_KEYWORD, &QAction::triggered, this, &TLOGVEN_VELKO::MHELP_KEYWORDClick);
  connect(MHELP_HELP, &QAction::triggered, this, &TLOGVEN_VELKO::MHELP_HELPClick);
  connect(MHELP_VERCUT, &QAction::triggered, this, &TLOGVEN_VELKO::MHELP_VERCUTClick);
  connect(MAbout, &QAction::triggered, this, &TLOGVEN_VELKO::MAboutClick);
  // Runs each time the menu is about to open, so the icon items reflect the link files as they are
  // at that moment.
  connect(MOption0, &QMenu::aboutToShow, this, &TLOGVEN_VELKO::MOption0Click);
  // The lambda captures the action, so one handler can compare it with MICON_SET to tell adding
  // from removing.
  for (QAction* item : {MICON_SET, MICON_DEL})
    connect(item, &QAction::triggered, this, [this, item] { MICON_SETClick(item); });
  for (QAction* item : {MDESK_SET, MDESK_DEL})
    connect(item, &QAction::triggered, this, [this, item] { MDESK_SETClick(item); });

  connect(ColorBtn4, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn4Click);
  connect(ColorBtn_ALL, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn_ALLClick);
  connect(ColorBtn_UP, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn_UPClick);
  // Both move buttons reach one handler, which tells them apart by sender().
  connect(ColorBtn7, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn_UPClick);
  connect(ColorBtn8, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn8Click);
  connect(Panel_FNV, &mainwin::ResizeBar::released, this, &TLOGVEN_VELKO::Panel_FNVMouseUp);
  // Pairs with ListBoxMouseDown: that call sets BusyMark and a wait cursor before the popup, and
  // PopupMenu1Popup clears both once the menu is about to show.
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TLOGVEN_VELKO::PopupMenu1Popup);
  connect(PTEXT, &QAction::triggered, this, &TLOGVEN_VELKO::PTEXTClick);

  // The validator is a child of Edit1, so it is deleted with the box. Typed input it refuses makes
  // Edit1 send inputRejected, and the handler names the character the validator last refused.
  auto* validator = new mainwin::SjisValidator(Edit1);
  Edit1->setValidator(validator);
  connect(Edit1, &QLineEdit::inputRejected, this, [this, validator] { RefuseUnencodable(validator->lastRefused()); });
  connect(ColorBtn5, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn5Click);
  connect(ColorBtn6, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn6Click);
  // activated is sent only for user choices, so filling the box in SetHistoryEntries does not run
  // this handler.
  connect(ComboBox_His, &QComboBox::activated, this, &TLOGVEN_VELKO::ComboBox_HisChange);
  connect(ComboBox_HOST, &QComboBox::activated, this, &TLOGVEN_VELKO::ComboBox_HOSTChange);

  connect(ColorBtn1, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn1Click);
  connect(ColorBtn_BANGO, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn_BANGOClick);
  connect(ColorBtn2, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn2Click);
  connect(ColorBtn3, &QAbstractButton::clicked, this, &TLOGVEN_VELKO::ColorBtn3Click);
  connect(ListBox_Title, &QAbstractItemView::clicked, this, &TLOGVEN_VELKO::ListBox_TitleClick);
  connect(ResultLines, &QAbstractItemModel::modelReset, this, &TLOGVEN_VELKO::ResultListEmptied);
  // The result posts and the graph and tree items are wired by their own functions.
  ConnectResultPosts();
  ConnectPictures();
}

// ---- Options ----

void TLOGVEN_VELKO::MO_ANDClick() {
  ApplyAndMark();
}

void TLOGVEN_VELKO::MO_CANMAClick() {
  ApplySeparatorMark();
}

void TLOGVEN_VELKO::MO_BIGFONTClick() {
  // The busy cursor stays while the list fonts are applied.
  BusyCursor busy;
  ApplyListFonts();
}

void TLOGVEN_VELKO::BackColorClick() {
  ApplyBackColor();
}

void TLOGVEN_VELKO::MF_ALLClick() {
  ApplyAllFileColors();
}

// ---- Help ----

void TLOGVEN_VELKO::MHELP_MINIClick() {
  BusyCursor busy;
  // Hints follow the item's check mark: checked shows them, unchecked hides them.
  hints_->setShown(MHELP_MINI->isChecked());
}

void TLOGVEN_VELKO::MHELP_MOKUJIClick() {
  // All three help items pass the same help file path and differ only in the kind of request.
  platform::WinHelp(Identity.helpFilePath(), platform::HelpRequest::Contents);
}

void TLOGVEN_VELKO::MHELP_KEYWORDClick() {
  platform::WinHelp(Identity.helpFilePath(), platform::HelpRequest::Index);
}

void TLOGVEN_VELKO::MHELP_HELPClick() {
  platform::WinHelp(Identity.helpFilePath(), platform::HelpRequest::HelpOnHelp);
}

void TLOGVEN_VELKO::MHELP_VERCUTClick() {
  // Anything other than Yes, including closing the box, cancels with a timed message and leaves
  // the version alone.
  const kit::Answer answer =
      kit::AnswerOf(YesNoBoxDlg1->Ask(QString::fromUtf8("ﾊﾞｰｼﾞｮﾝ番号削除：\n"
                                                        "ｲﾝｽﾂｰﾙｿﾌﾄを再起動させたい時に使います。\n"
                                                        "なお、ﾊﾞｰｼﾞｮﾝが違う時は、ｲﾝｽﾂｰﾙｿﾌﾄが自動起動するので、\n"
                                                        "ﾊﾞｰｼﾞｮﾝ番号を削除する必要ありません。\n"
                                                        "ﾊﾞｰｼﾞｮﾝ番号を削除してもよろしいですか？？？")));
  if (answer != kit::Answer::Yes) {
    MKBoxDlg1->ShowTimerMsg(QString::fromUtf8("ﾊﾞｰｼﾞｮﾝ番号削除を中止しました・・・"));
    return;
  }
  BusyCursor busy;
  // Reached only after a Yes answer.
  Settings.clearVersion();
}

// Fills the About box fresh each time it opens. The product name is built as the executable's file
// name followed by the title in parentheses, and the version comes from the stored text through
// VersionLabel.
void TLOGVEN_VELKO::MAboutClick() {
  const std::string stored = Settings.versionText();
  const QString title = QString::fromStdString(Identity.title());
  const QString exeName = QFileInfo(QString::fromStdString(platform::executablePath())).fileName();
  AboutBoxDlg1->SetProductName(exeName + QStringLiteral(" (") + title + QLatin1Char(')'));
  AboutBoxDlg1->SetVersion(QString::fromStdString(engine::VersionLabel(stored)));
  AboutBoxDlg1->SetTitle(title);
  AboutBoxDlg1->SetCopyright(QString::fromUtf8(LOGVEN_RELEASE_DATE));  // empty unless the build gave one
  // The release line's wording may be set in the settings ("ReleaseLine"); else the box's own.
  AboutBoxDlg1->SetReleaseLine(QString::fromStdString(Settings.releaseLine()));
  AboutBoxDlg1->SetComment0(QString::fromUtf8("ｷｰﾜｰﾄﾞを含む発言だけを取り出します"));
  AboutBoxDlg1->SetComment1(QString::fromUtf8("NIFTY/BM専用です。複数ﾌｧｲﾙ同時検索可"));
  AboutBoxDlg1->ShowAbout();
}

// ---- Icons ----

void TLOGVEN_VELKO::MOption0Click() {
  // Each pair shows exactly one item: the set item while the link file is absent, the delete item
  // once it exists.
  MDESK_SET->setVisible(!mainwin::IsExistingFile(DesktopLink));
  MDESK_DEL->setVisible(!MDESK_SET->isVisible());
  MICON_SET->setVisible(!mainwin::IsExistingFile(StartupLink));
  MICON_DEL->setVisible(!MICON_SET->isVisible());
}

// An empty startup group name stops the change with a message. Otherwise the group is created
// before an item is added to it or removed from it. MenuChangeError returns an empty string when
// nothing went wrong, and only a non-empty string is shown.
void TLOGVEN_VELKO::UpdateStartupIcon(bool add, const std::string& exePath, const QString& title) {
  mainwin::KeepAlive alive(*this);
  BusyCursor busy;
  const std::string group = logven::StartupGroupName();
  if (group.empty()) {
    MKBoxDlg1->ShowMsg(QString::fromUtf8("ｱｲｺﾝ:スタートアップグループが不明ですので アイコン登録出来ません"));
    return;
  }
  platform::ProgramManager& menu = platform::programManager();
  menu.createGroup(group);
  QCoreApplication::processEvents();
  const std::string error = MenuChangeError(add ? menu.addItem(group, ProgramMenuItem(exePath, title.toStdString()))
                                                : menu.deleteItem(group, title.toStdString()));
  if (!error.empty()) MKBoxDlg1->ShowMsg(QString::fromStdString(error));
  QCoreApplication::processEvents();
}

// BusyMark stays set while the change runs, so ListBoxMouseDown opens no popup meanwhile.
void TLOGVEN_VELKO::MICON_SETClick(QAction* sender) {
  BusyCursor busy;
  BusyMark = true;
  UpdateStartupIcon(sender == MICON_SET, platform::executablePath(), QString::fromStdString(Identity.title()));
  BusyMark = false;
}

// Adding copies GroupLink to DesktopLink, and a link already there only brings a message. Any
// std::exception thrown by the folder, copy or trust step is reported as one failure message.
// Removing deletes the link, decoding its path bytes with QFile::decodeName.
void TLOGVEN_VELKO::MDESK_SETClick(QAction* sender) {
  BusyCursor busy;
  BusyMark = true;
  if (sender == MDESK_SET) {
    if (mainwin::IsExistingFile(DesktopLink)) {
      MKBoxDlg1->ShowMsg(QString::fromUtf8("デスクトップには、既に登録されています☆☆☆"));
    } else {
      try {
        platform::makeFolderFor(DesktopLink);  // a home may have no desktop folder yet
        FileCopy(GroupLink, DesktopLink);
        platform::trustLauncher(DesktopLink);  // so that a double-click starts it
      } catch (const std::exception&) {
        MKBoxDlg1->ShowMsg(QString::fromStdString(Identity.title()) + QLatin1Char('\n') +
                           QString::fromUtf8("デスクトップへの登録に失敗しました・・・"));
      }
    }
  } else {
    QFile::remove(QFile::decodeName(QByteArray::fromStdString(DesktopLink)));
  }
  BusyMark = false;
}

}  // namespace logven
