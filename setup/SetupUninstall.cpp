// The uninstall (RunMode 1), the self-removal copy (RunMode 2) and the refusal (RunMode 999).
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <filesystem>

#include "app/CopyUnit.h"
#include "app/LOGVEN_Data.h"
#include "kit/ApplicationTitle.h"
#include "platform/Launcher.h"
#include "platform/PathText.h"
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

using platform::Registry;
using platform::RootKey;

namespace fs = std::filesystem;

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Files by their paths' bytes: the install folder's name need not be UTF-8.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}
bool DeleteFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

std::int64_t FileSize(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return 0;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

std::string FolderOf(const std::string& path) {
  std::error_code ec;
  return fs::absolute(path, ec).parent_path().string();
}

// Deletes a key with everything below it, then the keys above it that this leaves empty: the key
// paths that the install created do not outlive it.
void RemoveKeyAndEmptyParents(RootKey root, const std::string& path) {
  auto& store = platform::settingsStore();
  store.deleteKey(root, path);
  const auto cut = path.rfind('\\');
  if (cut != std::string::npos) platform::deleteEmptyKeys(store, root, path.substr(0, cut));
}

}  // namespace

void TLOGVEN_SETUP::Timer1Timer() {
  Timer1->stop();
  if (Ask(UninstallTitle_ + "\nを、ｱﾝｲﾝｽﾂｰﾙしてよろしいですか？？？") != 6) {
    ShowMessage("ｱﾝｲﾝｽﾂｰﾙを中止しました。");
    close();
    return;
  }
  RemoveKeyAndEmptyParents(RootKey::LocalMachine, setup::UninstallKeyPath(LOGVEN_Data::AppId));
  RemoveProgramItems();
  DeleteProgramFiles();

  if (Ask("アイコン／TXTﾌｧｲﾙの削除を終了しました。\n登録ファイル一覧も削除して、よろしいですか？？？") == 6) {
    DeleteFile(LOGVEN_Data::AppDir + "LOGVE_M0.LST");
    DeleteFile(LOGVEN_Data::AppDir + "LOGVE_KH.LST");
  }
  LetMessagesRun();
  DeleteFile(LOGVEN_Data::AppDir + "LOGVEN$$.TXT");

  // From here on a start of the installed program runs the install case again.
  Registry reg;
  if (reg.openKey(setup::SettingsKeyPath(LOGVEN_Data::AppId), true)) {
    reg.deleteValue("Version");
    reg.closeKey();
  }
  if (Ask("当ソフトのレジストリー情報も削除してよろしいですか？？") == 6) RemoveSettingsKey();

  const std::string uninstallerPath = WindowsDir_ + LOGVEN_Data::UninstallerName;
  PutUninstallerCopy(uninstallerPath);
  LetMessagesRun();
  if (!WriteHandOver()) {
    close();
    return;
  }
  if (!StartUninstallerCopy(uninstallerPath)) RemoveKeyAndEmptyParents(RootKey::Users, setup::kHandOverKeyUsers);
  close();
}

void TLOGVEN_SETUP::RemoveProgramItems() {
  const std::string group =
      platform::readSetting(RootKey::CurrentUser, setup::SettingsKeyPath(LOGVEN_Data::AppId), "Group");
  // Errors of the sends are not shown: the item may simply stay in its group.
  auto removeFrom = [this](const std::string& groupName) {
    SendProgmanCommand(ShowGroupCommand(groupName));
    LetMessagesRun();
    SendProgmanCommand(DeleteItemCommand(QuotedTitle_));
    LetMessagesRun();
  };
  if (!group.empty()) {
    removeFrom(group);
    // The uninstall item that the install added beside the program's own (the group is current).
    SendProgmanCommand(DeleteItemCommand(QuotedTitle(UninstallItemTitle(LOGVEN_Data::AppTitle))));
    LetMessagesRun();
  }
  const std::string startup = StartupGroupName();
  LetMessagesRun();
  if (!startup.empty()) removeFrom(startup);

  const std::string desktop = platform::readSetting(RootKey::CurrentUser, platform::kShellFoldersKey, "Desktop");
  if (!desktop.empty()) {
    const std::string desktopLink = YenAdd(desktop) + LOGVEN_Data::AppTitle + ".desktop";
    if (FileExists(desktopLink)) DeleteFile(desktopLink);
  }
  platform::ShellFolders& shell = platform::shellFolders();
  setup::RemoveProgramIcons(shell.icons(), shell.dataHome());
}

void TLOGVEN_SETUP::DeleteProgramFiles() {
  // The ".TXT", ".HLP" and ".GID" beside the running executable (AppDir), and the helper programs
  // that were installed with it; the executable itself is left to the copy.
  const std::string& dir = LOGVEN_Data::AppDir;
  for (size_t i = 1; i < ProgramFileNames_.size(); ++i) DeleteFile(dir + ProgramFileNames_[i]);
  for (const std::string& helper : setup::HelperFileNames()) DeleteFile(dir + helper);
}

void TLOGVEN_SETUP::RemoveSettingsKey() {
  // The vendor key goes only when it then holds neither subkeys nor values; so does each key above.
  RemoveKeyAndEmptyParents(RootKey::CurrentUser, setup::SettingsKeyPath(LOGVEN_Data::AppId));
}

void TLOGVEN_SETUP::PutUninstallerCopy(const std::string& uninstallerPath) {
  // Failures here pass silently: the start is tried with whatever stands at the path.
  const std::string running = platform::executablePath();
  if (!setup::ShouldWriteUninstallerCopy(FileExists(uninstallerPath), FileSize(uninstallerPath), FileSize(running)))
    return;
  try {
    std::error_code ec;
    fs::create_directories(FolderOf(uninstallerPath), ec);  // the Windows folder holds nothing before this
    FileCopy(running, uninstallerPath);
    fs::permissions(uninstallerPath, fs::status(running, ec).permissions() & fs::perms::all, ec);
  } catch (const std::exception&) {
  }
}

bool TLOGVEN_SETUP::WriteHandOver() {
  Registry reg;
  if (reg.openKey(setup::kHandOverKey, true) && reg.writeString("File", platform::executablePath()) &&
      reg.writeString("Title", windowTitle().toStdString()) && reg.writeString("RmDir", "")) {
    reg.closeKey();
    return true;
  }
  ShowMessage("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ｱﾝｲﾝｽﾂｰﾙ情報をレジストリーに書き込めません");
  return false;
}

bool TLOGVEN_SETUP::StartUninstallerCopy(const std::string& uninstallerPath) {
  // The copy inherits the Windows folder as its current folder, away from the install folder.
  if (uninstallerPath.empty() || !platform::setCurrentFolder(FolderOf(uninstallerPath))) {
    ShowMessage("2ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ｱﾝｲﾝｽﾂｰﾙｿﾌﾄの起動に失敗しました");
    return false;
  }
  LetMessagesRun();
  if (platform::WinExec(setup::DeleteFileCommandLine(uninstallerPath)) < 32) {
    ShowMessage("1ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ｱﾝｲﾝｽﾂｰﾙｿﾌﾄの起動に失敗しました");
    return false;
  }
  return true;
}

void TLOGVEN_SETUP::Timer2Timer() {
  Timer2->stop();
  Registry reg(RootKey::Users);
  if (reg.openKeyReadOnly(setup::kHandOverKeyUsers)) {
    RemovalTarget_ = reg.readString("File");
    setWindowTitle(q(reg.readString("Title")));
    RmDirFlag_ = reg.readString("RmDir");
    reg.closeKey();
    RemoveKeyAndEmptyParents(RootKey::Users, setup::kHandOverKeyUsers);
  } else {
    setWindowTitle(QString());
  }
  const QString fallback = q(setup::FallbackTitle(LOGVEN_Data::UninstallerNo));
  if (windowTitle().isEmpty()) setWindowTitle(fallback);
  kit::SetApplicationTitle(windowTitle());

  const QStringList args = QCoreApplication::arguments();
  const bool deleteFileGiven = args.size() > 1 && args.at(1) == QLatin1String("/DeleteFile");
  if (!RemovalTarget_.empty() && deleteFileGiven && RemovalTargetIsOurs()) {
    // The first try fails while the uninstaller is still ending; Timer3 tries again.
    if (FileExists(RemovalTarget_)) DeleteFile(RemovalTarget_);
    Timer3->start();
    return;
  }
  setWindowTitle(fallback);
  kit::SetApplicationTitle(fallback);
  ShowMessage("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ﾊﾟﾗﾒｰﾀｰが不正です・・・\n[VELKO RODA32]専用のｱﾝｲﾝｽﾂｰﾙｿﾌﾄです。");
  close();
}

bool TLOGVEN_SETUP::RemovalTargetIsOurs() const {
  // The hand-over comes from the settings store, which anyone can write: the copy deletes nothing
  // but an executable of this program, named by an absolute path (or one already gone).
  const fs::path target(RemovalTarget_);
  if (!target.is_absolute() || target.filename() != LOGVEN_Data::AppId) return false;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target, ec);
  return status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular;
}

void TLOGVEN_SETUP::Timer3Timer() {
  Timer3->stop();
  if (FileExists(RemovalTarget_) && !DeleteFile(RemovalTarget_)) {
    if (++deleteTries_ < kMaxDeleteTries) {
      Timer3->start();
      return;
    }
    FinishCopy("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：\n" + platform::readablePath(RemovalTarget_).toStdString() +
               "\nを削除できませんでした・・・");
    return;
  }
  if (RmDirFlag_ != "n") RemoveInstallFolders();
  FinishCopy("アンインスツールが完了しました☆☆☆\nお疲れ様☆☆☆");
}

void TLOGVEN_SETUP::RemoveInstallFolders() {
  // Deepest first, as long as removals succeed; only empty folders can go. The home folder and
  // what lies above it are never removed, even when empty.
  std::vector<std::string> levels;
  setup::BuildPathLevels(YenAdd(FolderOf(RemovalTarget_)), levels);
  const QString home = QDir::homePath();
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    const QString level = platform::pathAsText(*it);
    if (QDir::cleanPath(level) == QDir::cleanPath(home) || home.startsWith(QDir::cleanPath(level) + '/') ||
        level == "/")
      break;
    if (::rmdir(it->c_str()) != 0) break;
  }
}

void TLOGVEN_SETUP::FinishCopy(const std::string& message) {
  ShowMessage(message);
  close();
}

void TLOGVEN_SETUP::TimerErOutTimer() {
  TimerErOut->stop();
  if (LOGVEN_Data::RunMode > 0) ShowMessage("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ソフトが起動中です。\n終了しないとｱﾝｲﾝｽﾂｰﾙ出来ません。");
  close();
}

}  // namespace logven
