// The install: "設定" copies the program into the chosen folder, records it and ends the program.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "app/CopyUnit.h"
#include "engine/ResultFile.h"
#include "kit/ModalAnswer.h"
#include "platform/PathText.h"
#include "platform/ProgramManager.h"
#include "platform/Registry.h"
#include "platform/SettingsStore.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"
#include "progman/ProgmanCommands.h"
#include "setup/OwnFiles.h"
#include "setup/PathLevels.h"
#include "setup/ProgramIcons.h"
#include "setup/ProgramItems.h"
#include "setup/SetupRules.h"
#include "setup/TLOGVEN_SETUP.h"
#include "shiftjis/AsciiCase.h"
#include "shiftjis/FolderPath.h"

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

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : "、") + name;
  return out;
}

}  // namespace

void TLOGVEN_SETUP::Button3Click() {
  // Hiding "設定" moves the focus on; going back to idle gives it back where the user was.
  idleFocus_ = focusWidget();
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
  std::string folder = text::YenAdd(ExpandFolder(FieldFolder()));
  std::vector<std::string> levels;
  setup::BuildPathLevels(folder, levels);
  if (!CreateFolderLevels(levels, text::YenCut(folder))) return;

  folder = levels.empty() ? std::string() : text::YenAdd(levels.back());
  if (folder == std::string(1, text::kPathSeparator)) folder.clear();
  if (folder.empty()) {
    ShowMessage("[ " + folder + " ]\nデータが不正です");
    BackToIdle();
    return;
  }

  const std::string exePath = folder + Identity.appId();
  if (setup::SameFile(Identity.appDir(), folder)) {
    if (!CheckProgramFiles(folder)) return;
  } else if (!AskBeforeReplacing(Identity.appDir(), folder) || !CopyProgramFiles(Identity.appDir(), folder)) {
    return;
  }
  LetMessagesRun();
  if (!WriteInstallValues(folder, exePath, group.toStdString())) return;
  RemoveOlderInstallFolder(setup::InstalledFolder(StoredFolder_), folder);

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
    const std::string path = text::YenCut(ExpandFolder(level));
    std::error_code ec;
    if (fs::is_directory(path, ec)) continue;
    if (!pending.empty()) {
      if (Ask(Readable(pending) + "\nフォルダーを作成します") != kit::Answer::Yes) {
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

std::vector<std::string> TLOGVEN_SETUP::InstalledFileNames(const std::string& sourceDir) const {
  // The executable, its ".TXT" and ".HLP" in this order (the ".GID" is the help viewer's own and
  // not copied); then the helper programs found beside the executable.
  std::vector<std::string> names(ProgramFileNames_.begin(), ProgramFileNames_.begin() + 3);
  for (const std::string& helper : setup::HelperFileNames())
    if (setup::Present(sourceDir + helper)) names.push_back(helper);
  return names;
}

bool TLOGVEN_SETUP::CheckProgramFiles(const std::string& installDir) {
  // Started from the install folder itself nothing is copied, so the folder must already hold every
  // file of the program: a folder that an uninstall has half emptied (it deletes the ".TXT" first)
  // is no install.
  for (const std::string& name : std::vector<std::string>(ProgramFileNames_.begin(), ProgramFileNames_.begin() + 3)) {
    if (!setup::Present(installDir + name)) {
      ShowMessage(name + "\nファイルが見つかりません・・・\n[ " + Readable(text::YenCut(installDir)) +
                  " ]\nには、インスツール出来ません。");
      BackToIdle();
      return false;
    }
  }
  return true;
}

bool TLOGVEN_SETUP::AskBeforeReplacing(const std::string& sourceDir, const std::string& installDir) {
  // Files of the program's names that are not the program's own are the user's: they are replaced
  // only after a yes. A folder that holds a build of the program is an install of ours.
  if (setup::IsProgramOfOurs(installDir + Identity.appId())) return true;
  const std::vector<std::string> foreign = setup::ForeignFiles(installDir, sourceDir, InstalledFileNames(sourceDir));
  if (foreign.empty()) return true;
  if (Ask("[ " + Readable(text::YenCut(installDir)) + " ]\nには、既に同じ名前のファイルがあります。\n" +
          JoinNames(foreign) + "\n置き換えて、よろしいですか？？？") == kit::Answer::Yes)
    return true;
  BackToIdle();
  return false;
}

bool TLOGVEN_SETUP::CopyProgramFiles(const std::string& sourceDir, const std::string& installDir) {
  // Each file is written beside its place and renamed into it (FileCopy): a link of that name is
  // replaced, never written through.
  for (const std::string& name : InstalledFileNames(sourceDir)) {
    try {
      FileCopy(sourceDir + name, installDir + name);
    } catch (const std::exception&) {
      ShowMessage(name + "\nファイルのコピーに失敗しました・・・");
      BackToIdle();
      return false;
    }
  }
  return true;
}

void TLOGVEN_SETUP::RemoveOlderInstallFolder(const std::string& olderDir, const std::string& installDir) {
  // An install into another folder than the last one takes the last one's program away, as it takes
  // its items out of the old group: the files of the program's names, when the folder holds a build
  // of the program. The lists of registered files and keywords move with the program unless the new
  // folder has its own. The folder the installer runs from (a build folder, say) stays.
  if (olderDir.empty() || setup::SameFile(olderDir, installDir) || setup::SameFile(olderDir, Identity.appDir()) ||
      !setup::IsProgramOfOurs(olderDir + Identity.appId()))
    return;
  for (const char* list : {ProgramIdentity::kFileListName, ProgramIdentity::kHistoryListName}) {
    if (!setup::IsRegularFile(olderDir + list) || setup::Present(installDir + list)) continue;
    try {
      FileCopy(olderDir + list, installDir + list);
    } catch (const std::exception&) {
      continue;  // it stays where it was, and so does the old folder
    }
    setup::RemoveOwnFile(olderDir + list);
  }
  std::vector<std::string> names = ProgramFileNames_;
  for (const std::string& helper : setup::HelperFileNames()) names.push_back(helper);
  names.push_back(std::string(engine::kResultFileName));
  std::string left;
  for (const std::string& name : names)
    if (!setup::RemoveOwnFile(olderDir + name) && left.empty()) left = olderDir + name;
  if (!left.empty()) {
    ShowMessage("[ " + Readable(left) + " ]\n以前のインスツール先から削除できませんでした・・・");
    return;
  }
  setup::RemoveEmptyInstallFolders(olderDir);
}

bool TLOGVEN_SETUP::WriteInstallValues(const std::string& installDir, const std::string& exePath,
                                       const std::string& group) {
  using platform::Registry;
  using platform::RootKey;
  const std::string& settingsKey = Settings.key();
  const std::string handOverKey = Identity.handOverKey();
  // A key that cannot be written is reported and the install stops where it is.
  auto failed = [this](RootKey root, const std::string& key) {
    ShowMessage("[ " + platform::rootKeyName(root) + "\\" + key + " ]\nレジストリーへの書き込みに失敗しました・・・");
    BackToIdle();
    return false;
  };

  // A hand-over that an uninstall left when it was ended before its copy took it goes now.
  auto& store = platform::settingsStore();
  if (store.keyExists(RootKey::CurrentUser, handOverKey)) {
    store.deleteKey(RootKey::CurrentUser, handOverKey);
    platform::deleteEmptyKeys(store, RootKey::CurrentUser, "Software");
    if (store.keyExists(RootKey::CurrentUser, handOverKey)) return failed(RootKey::CurrentUser, handOverKey);
  }

  if (!Settings.write(ProgramSettings::kInstallFolder, text::YenCut(installDir)) ||
      !Settings.write(ProgramSettings::kGroup, group))
    return failed(RootKey::CurrentUser, settingsKey);
  LetMessagesRun();

  if (!AddProgramItems(exePath, group)) return false;

  const std::string uninstallKey = Identity.uninstallKey();
  Registry machine(RootKey::LocalMachine);
  if (!machine.openKey(uninstallKey, true) || !machine.writeString("DisplayName", UninstallTitle_) ||
      !machine.writeString("UninstallString", exePath + " /uninstall"))
    return failed(RootKey::LocalMachine, uninstallKey);
  machine.closeKey();

  // "Version" is written last: only a finished install makes the next start open the main window.
  if (!Settings.write(ProgramSettings::kBackColor, CheckBoxBkColor->isChecked() ? "1" : "0") ||
      !Settings.recordVersion(Identity.version()))
    return failed(RootKey::CurrentUser, settingsKey);
  return true;
}

bool TLOGVEN_SETUP::AddProgramItems(const std::string& exePath, const std::string& group) {
  // An install into another group or folder first takes out the items of the last install: those
  // that start the program in another group, and every one that starts it from the last folder.
  // Items are known by what they start, never by a stored name alone.
  const std::string olderDir = setup::InstalledFolder(StoredFolder_);
  const std::string olderExe = olderDir.empty() ? std::string() : olderDir + Identity.appId();
  std::vector<setup::ProgramItem> older;
  if (!olderExe.empty() && olderExe != exePath) older = setup::FindProgramItems(olderExe, Identity.title());
  const std::string startup = StartupGroupName();
  for (auto& item : setup::FindProgramItems(exePath, Identity.title()))
    if (!item.group.empty() && !text::SameIgnoringAsciiCase(item.group, group) &&
        !text::SameIgnoringAsciiCase(item.group, startup))
      older.push_back(item);
  setup::RemoveProgramItems(older);
  LetMessagesRun();
  // The items show the program's icon: it goes into the icon theme first.
  if (!setup::InstallProgramIcons(platform::shellFolders().icons())) {
    ShowMessage("[ " + Readable(platform::shellFolders().icons()) + " ]\nアイコンの登録に失敗しました・・・");
    BackToIdle();
    return false;
  }
  // Each command is looked at: an install that put no item into the menu is no install.
  platform::ProgramManager& menu = platform::programManager();
  auto added = [this, &menu](const std::string& groupName, std::initializer_list<platform::MenuItem> items) {
    bool ok = menu.createGroup(groupName) == platform::MenuChange::Done;
    LetMessagesRun();
    for (const platform::MenuItem& item : items) {
      ok = ok && menu.addItem(groupName, item) == platform::MenuChange::Done;
      LetMessagesRun();
    }
    if (ok) return true;
    ShowMessage("[ " + groupName + " ]\nグループへの登録に失敗しました・・・");
    BackToIdle();
    return false;
  };
  const platform::MenuItem programItem = ProgramMenuItem(exePath, Identity.title());
  if (!added(group, {programItem, UninstallMenuItem(exePath, Identity.title())})) return false;

  if (CheckBoxST->isChecked()) {
    if (!startup.empty()) {
      if (!added(startup, {programItem})) return false;
    } else {
      ShowMessage("ｱｲｺﾝ:スタートアップグループが不明ですので アイコン登録出来ません");
    }
  }
  return true;
}

}  // namespace logven
