// The install: "設定" copies the program into the chosen folder, records it and ends the program.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "app/CopyUnit.h"
#include "app/LOGVEN_Data.h"
#include "engine/AsciiCase.h"
#include "platform/PathText.h"
#include "platform/ProgramManager.h"
#include "platform/Registry.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"
#include "platform/YeNADDCUT.h"
#include "progman/ProgmanCommands.h"
#include "setup/PathLevels.h"
#include "setup/ProgramIcons.h"
#include "setup/SetupKeys.h"
#include "setup/SetupRules.h"
#include "setup/TLOGVEN_SETUP.h"

namespace logven {

namespace {

namespace fs = std::filesystem;

// The folder as a full path: a leading "~/" is the home folder, and a relative path is taken against
// the current folder. Bytes in, bytes out: Qt's path work runs on the lossless text form.
std::string ExpandFolder(const std::string& folder) {
  std::string full = setup::ExpandHomeFolder(folder, QDir::homePath().toStdString());
  if (full.empty() || full.front() != '/') full = platform::currentFolder() + "/" + full;
  return platform::pathFromText(QDir::cleanPath(platform::pathAsText(full)));
}

// A path as the messages name it.
std::string Readable(const std::string& path) {
  return platform::readablePath(path).toStdString();
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// FileCopy, and the source's permission bits with it, so that a copied program stays runnable.
void CopyFileKeepingMode(const std::string& source, const std::string& destination) {
  FileCopy(source, destination);
  std::error_code ec;
  fs::permissions(destination, fs::status(source, ec).permissions() & fs::perms::all, ec);
}

}  // namespace

void TLOGVEN_SETUP::Button3Click() {
  Button3->hide();
  SetBusy(true);
  LetMessagesRun();

  const QString group = ComboBox1->currentText();
  if (group.isEmpty()) {
    BackToIdle();
    QApplication::beep();
    ShowMessage("グループ名を設定して下さい。");
    return;
  }
  // The group is a folder of the desktop's menu: a name that would lie outside it is refused
  // before anything is written.
  if (!platform::isSafeEntryName(group.toStdString())) {
    BackToIdle();
    QApplication::beep();
    ShowMessage("[ " + group.toStdString() +
                " ]\nこのグループ名は使えません。\n"
                "「/」や制御文字を含む名前、長すぎる名前、「.」「..」は、グループ名にできません。");
    return;
  }
  if (Edit1->text().isEmpty()) {
    BackToIdle();
    QApplication::beep();
    ShowMessage("フォルダーを設定して下さい。");
    return;
  }
  std::string folder = YenAdd(ExpandFolder(FieldFolder()));
  std::vector<std::string> levels;
  setup::BuildPathLevels(folder, levels);
  if (!CreateFolderLevels(levels, YenCut(folder))) return;

  folder = levels.empty() ? std::string() : YenAdd(levels.back());
  if (folder == std::string(1, kPathSeparator)) folder.clear();
  if (folder.empty()) {
    ShowMessage("[ " + folder + " ]\nデータが不正です");
    BackToIdle();
    return;
  }

  const std::string exePath = folder + LOGVEN_Data::AppId;
  if (!SameFolder(LOGVEN_Data::AppDir, folder) && !CopyProgramFiles(LOGVEN_Data::AppDir, folder)) return;
  LetMessagesRun();
  if (!WriteInstallValues(folder, exePath, group.toStdString())) return;

  LetMessagesRun();
  raise();
  activateWindow();
  ShowMessage("登録完了です。\n\n[ " + group.toStdString() + " ]\nグループに登録しました☆☆\nお疲れ様☆☆");
  SetBusy(false);
  close();
}

bool TLOGVEN_SETUP::CreateFolderLevels(const std::vector<std::string>& levels, const std::string& question) {
  std::string pending = question;  // asked once, at the first missing level
  for (const std::string& level : levels) {
    const std::string path = YenCut(ExpandFolder(level));
    std::error_code ec;
    if (fs::is_directory(path, ec)) continue;
    if (!pending.empty()) {
      if (Ask(Readable(pending) + "\nフォルダーを作成します") != 6) {
        BackToIdle();
        return false;
      }
      pending.clear();
    }
    if (!fs::create_directory(path, ec)) {
      ShowMessage("[ " + Readable(level) + " ]\nフォルダーの作成に失敗しました・・・");
      BackToIdle();
      return false;
    }
  }
  return true;
}

bool TLOGVEN_SETUP::CopyProgramFiles(const std::string& sourceDir, const std::string& installDir) {
  // The executable, its ".TXT" and ".HLP" in this order (the ".GID" is the help viewer's own and
  // not copied); then the helper programs found beside the executable.
  std::vector<std::string> names(ProgramFileNames_.begin(), ProgramFileNames_.begin() + 3);
  for (const std::string& helper : setup::HelperFileNames())
    if (std::error_code ec; fs::exists(sourceDir + helper, ec)) names.push_back(helper);
  for (const std::string& name : names) {
    try {
      CopyFileKeepingMode(sourceDir + name, installDir + name);
    } catch (const std::exception&) {
      ShowMessage(name + "\nファイルのコピーに失敗しました・・・");
      BackToIdle();
      return false;
    }
  }
  return true;
}

bool TLOGVEN_SETUP::WriteInstallValues(const std::string& installDir, const std::string& exePath,
                                       const std::string& group) {
  using platform::Registry;
  using platform::RootKey;
  const std::string settingsKey = setup::SettingsKeyPath(LOGVEN_Data::AppId);
  // A key that cannot be written is reported and the install stops where it is.
  auto failed = [this](RootKey root, const std::string& key) {
    ShowMessage("[ " + platform::rootKeyName(root) + "\\" + key + " ]\nレジストリーへの書き込みに失敗しました・・・");
    BackToIdle();
    return false;
  };

  Registry reg;
  if (!reg.openKey(settingsKey, true) || !reg.writeString("EXEPATH", YenCut(installDir)) ||
      !reg.writeString("Group", group))
    return failed(RootKey::CurrentUser, settingsKey);
  reg.closeKey();
  LetMessagesRun();

  const std::string quoted = QuotedTitle_;
  const std::string uninstallItem = QuotedTitle(UninstallItemTitle(LOGVEN_Data::AppTitle));
  // An install into another group first takes the items out of the group of the last install.
  if (!StoredGroup_.empty() && !engine::SameIgnoringAsciiCase(StoredGroup_, group)) {
    SendProgmanCommand(ShowGroupCommand(StoredGroup_));
    LetMessagesRun();
    SendProgmanCommand(DeleteItemCommand(quoted));
    SendProgmanCommand(DeleteItemCommand(uninstallItem));
    LetMessagesRun();
  }
  // The items show the program's icon: it goes into the icon theme first.
  setup::InstallProgramIcons(platform::shellFolders().icons());
  SendProgmanCommand(CreateGroupCommand(group));
  LetMessagesRun();
  SendProgmanCommand(AddItemCommand(exePath, quoted));
  LetMessagesRun();
  SendProgmanCommand(AddItemCommand(UninstallItemCommandLine(exePath), uninstallItem));
  LetMessagesRun();

  if (CheckBoxST->isChecked()) {
    const std::string startup = StartupGroupName();
    if (!startup.empty()) {
      SendProgmanCommand(CreateGroupCommand(startup));
      LetMessagesRun();
      SendProgmanCommand(AddItemCommand(exePath, quoted));
      LetMessagesRun();
    } else {
      ShowMessage("ｱｲｺﾝ:スタートアップグループが不明ですので アイコン登録出来ません");
    }
  }

  const std::string uninstallKey = setup::UninstallKeyPath(LOGVEN_Data::AppId);
  Registry machine(RootKey::LocalMachine);
  if (!machine.openKey(uninstallKey, true) || !machine.writeString("DisplayName", UninstallTitle_) ||
      !machine.writeString("UninstallString", exePath + " /uninstall"))
    return failed(RootKey::LocalMachine, uninstallKey);
  machine.closeKey();

  // "Version" is written last: only a finished install makes the next start open the main window.
  if (!reg.openKey(settingsKey, true) || !reg.writeString("BackColor", CheckBoxBkColor->isChecked() ? "1" : "0") ||
      !reg.writeString("Version", std::to_string(LOGVEN_Data::AppVersion)))
    return failed(RootKey::CurrentUser, settingsKey);
  reg.closeKey();
  return true;
}

}  // namespace logven
