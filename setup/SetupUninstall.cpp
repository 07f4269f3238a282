// The uninstall (RunMode 1), the self-removal copy (RunMode 2) and the refusal (RunMode 999).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "app/CopyUnit.h"
#include "app/LOGVEN_Data.h"
#include "app/YeNADDCUT.h"
#include "kit/ApplicationTitle.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"
#include "setup/PathLevels.h"
#include "setup/ProgmanCommands.h"
#include "setup/ProgramIcons.h"
#include "setup/SetupKeys.h"
#include "setup/SetupRules.h"
#include "setup/TLOGVEN_SETUP.h"

namespace logven {

namespace {

using platform::Registry;
using platform::RootKey;

QString q(const std::string& s) { return QString::fromStdString(s); }

bool fileExists(const std::string& path) { return QFileInfo(q(path)).isFile(); }
void deleteFile(const std::string& path) { QFile::remove(q(path)); }

std::int64_t fileSize(const std::string& path) {
  QFileInfo info(q(path));
  return info.isFile() ? info.size() : 0;
}

std::string folderOf(const std::string& path) { return QFileInfo(q(path)).absolutePath().toStdString(); }

// Deletes a key with everything below it, then the keys above it that this leaves empty: the key
// paths that the install created do not outlive it.
void removeKeyAndEmptyParents(RootKey root, const std::string& path) {
  auto& store = platform::settingsStore();
  store.deleteKey(root, path);
  const auto cut = path.rfind('\\');
  if (cut != std::string::npos) platform::deleteEmptyKeys(store, root, path.substr(0, cut));
}

}  // namespace

void TLOGVEN_SETUP::Timer1Timer() {
  Timer1->stop();
  if (ask(UninstallTitle_ + "\nを、ｱﾝｲﾝｽﾂｰﾙしてよろしいですか？？？") != 6) {
    showMessage("ｱﾝｲﾝｽﾂｰﾙを中止しました。");
    close();
    return;
  }
  removeKeyAndEmptyParents(RootKey::LocalMachine, setup::UninstallKeyPath(LOGVEN_Data::AppId));
  removeProgramItems();
  deleteProgramFiles();

  if (ask("アイコン／TXTﾌｧｲﾙの削除を終了しました。\n登録ファイル一覧も削除して、よろしいですか？？？") == 6) {
    deleteFile(LOGVEN_Data::AppDir + "LOGVE_M0.LST");
    deleteFile(LOGVEN_Data::AppDir + "LOGVE_KH.LST");
  }
  letMessagesRun();
  deleteFile(LOGVEN_Data::AppDir + "LOGVEN$$.TXT");

  // From here on a start of the installed program runs the install case again.
  Registry reg;
  if (reg.openKey(setup::SettingsKeyPath(LOGVEN_Data::AppId), true)) {
    reg.deleteValue("Version");
    reg.closeKey();
  }
  if (ask("当ソフトのレジストリー情報も削除してよろしいですか？？") == 6) removeSettingsKey();

  const std::string uninstallerPath = WindowsDir_ + LOGVEN_Data::UninstallerName;
  putUninstallerCopy(uninstallerPath);
  letMessagesRun();
  if (!writeHandOver()) {
    close();
    return;
  }
  if (!startUninstallerCopy(uninstallerPath)) removeKeyAndEmptyParents(RootKey::Users, setup::kHandOverKeyUsers);
  close();
}

void TLOGVEN_SETUP::removeProgramItems() {
  const std::string group =
      platform::readSetting(RootKey::CurrentUser, setup::SettingsKeyPath(LOGVEN_Data::AppId), "Group");
  // Errors of the sends are not shown: the item may simply stay in its group.
  auto removeFrom = [this](const std::string& groupName) {
    SendProgmanCommand(ShowGroupCommand(groupName));
    letMessagesRun();
    SendProgmanCommand(DeleteItemCommand(QuotedTitle_));
    letMessagesRun();
  };
  if (!group.empty()) {
    removeFrom(group);
    // The uninstall item that the install added beside the program's own (the group is current).
    SendProgmanCommand(DeleteItemCommand(QuotedTitle(UninstallItemTitle(LOGVEN_Data::AppTitle))));
    letMessagesRun();
  }
  const std::string startup = StartupGroupName();
  letMessagesRun();
  if (!startup.empty()) removeFrom(startup);

  const std::string desktop =
      platform::readSetting(RootKey::CurrentUser, platform::kShellFoldersKey, "Desktop");
  if (!desktop.empty()) {
    const std::string desktopLink = YenAdd(desktop) + LOGVEN_Data::AppTitle + ".desktop";
    if (fileExists(desktopLink)) deleteFile(desktopLink);
  }
  platform::ShellFolders& shell = platform::shellFolders();
  setup::RemoveProgramIcons(shell.icons(), shell.dataHome());
}

void TLOGVEN_SETUP::deleteProgramFiles() {
  // The ".TXT", ".HLP" and ".GID" beside the running executable (AppDir), and the helper programs
  // that were installed with it; the executable itself is left to the copy.
  const std::string& dir = LOGVEN_Data::AppDir;
  for (size_t i = 1; i < ProgramFileNames_.size(); ++i) deleteFile(dir + ProgramFileNames_[i]);
  for (const std::string& helper : setup::HelperFileNames()) deleteFile(dir + helper);
}

void TLOGVEN_SETUP::removeSettingsKey() {
  // The vendor key goes only when it then holds neither subkeys nor values; so does each key above.
  removeKeyAndEmptyParents(RootKey::CurrentUser, setup::SettingsKeyPath(LOGVEN_Data::AppId));
}

void TLOGVEN_SETUP::putUninstallerCopy(const std::string& uninstallerPath) {
  // Failures here pass silently: the start is tried with whatever stands at the path.
  const std::string running = platform::executablePath();
  if (!setup::ShouldWriteUninstallerCopy(fileExists(uninstallerPath), fileSize(uninstallerPath),
                                         fileSize(running)))
    return;
  try {
    QDir().mkpath(q(folderOf(uninstallerPath)));  // the Windows folder holds nothing before this
    FileCopy(running, uninstallerPath);
    QFile::setPermissions(q(uninstallerPath), QFile::permissions(q(running)));
  } catch (const std::exception&) {
  }
}

bool TLOGVEN_SETUP::writeHandOver() {
  Registry reg;
  if (reg.openKey(setup::kHandOverKey, true) && reg.writeString("File", platform::executablePath()) &&
      reg.writeString("Title", windowTitle().toStdString()) && reg.writeString("RmDir", "")) {
    reg.closeKey();
    return true;
  }
  showMessage("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ｱﾝｲﾝｽﾂｰﾙ情報をレジストリーに書き込めません");
  return false;
}

bool TLOGVEN_SETUP::startUninstallerCopy(const std::string& uninstallerPath) {
  // The copy inherits the Windows folder as its current folder, away from the install folder.
  if (uninstallerPath.empty() || !platform::setCurrentFolder(folderOf(uninstallerPath))) {
    showMessage("2ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ｱﾝｲﾝｽﾂｰﾙｿﾌﾄの起動に失敗しました");
    return false;
  }
  letMessagesRun();
  if (platform::WinExec(setup::DeleteFileCommandLine(uninstallerPath)) < 32) {
    showMessage("1ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ｱﾝｲﾝｽﾂｰﾙｿﾌﾄの起動に失敗しました");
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
    removeKeyAndEmptyParents(RootKey::Users, setup::kHandOverKeyUsers);
  } else {
    setWindowTitle(QString());
  }
  const QString fallback = q(setup::FallbackTitle(LOGVEN_Data::UninstallerNo));
  if (windowTitle().isEmpty()) setWindowTitle(fallback);
  kit::SetApplicationTitle(windowTitle());

  const QStringList args = QCoreApplication::arguments();
  const bool deleteFileGiven = args.size() > 1 && args.at(1) == QLatin1String("/DeleteFile");
  if (!RemovalTarget_.empty() && deleteFileGiven && removalTargetIsOurs()) {
    // The first try fails while the uninstaller is still ending; Timer3 tries again.
    if (fileExists(RemovalTarget_)) deleteFile(RemovalTarget_);
    Timer3->start();
    return;
  }
  setWindowTitle(fallback);
  kit::SetApplicationTitle(fallback);
  showMessage("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ﾊﾟﾗﾒｰﾀｰが不正です・・・\n[VELKO RODA32]専用のｱﾝｲﾝｽﾂｰﾙｿﾌﾄです。");
  close();
}

bool TLOGVEN_SETUP::removalTargetIsOurs() const {
  // The hand-over comes from the settings store, which anyone can write: the copy deletes nothing
  // but an executable of this program, named by an absolute path (or one already gone).
  const QFileInfo target(q(RemovalTarget_));
  if (!target.isAbsolute() || target.fileName() != q(LOGVEN_Data::AppId)) return false;
  if (target.isSymLink()) return false;
  return !target.exists() || target.isFile();
}

void TLOGVEN_SETUP::Timer3Timer() {
  Timer3->stop();
  if (fileExists(RemovalTarget_) && !QFile::remove(q(RemovalTarget_))) {
    if (++deleteTries_ < kMaxDeleteTries) {
      Timer3->start();
      return;
    }
    finishCopy("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：\n" + RemovalTarget_ + "\nを削除できませんでした・・・");
    return;
  }
  if (RmDirFlag_ != "n") removeInstallFolders();
  finishCopy("アンインスツールが完了しました☆☆☆\nお疲れ様☆☆☆");
}

void TLOGVEN_SETUP::removeInstallFolders() {
  // Deepest first, as long as removals succeed; only empty folders can go. The home folder and
  // what lies above it are never removed, even when empty.
  std::vector<std::string> levels;
  setup::BuildPathLevels(YenAdd(folderOf(RemovalTarget_)), levels);
  const QString home = QDir::homePath();
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    const QString level = q(*it);
    if (QDir::cleanPath(level) == QDir::cleanPath(home) || home.startsWith(QDir::cleanPath(level) + '/') ||
        level == "/")
      break;
    if (!QDir().rmdir(level)) break;
  }
}

void TLOGVEN_SETUP::finishCopy(const std::string& message) {
  showMessage(message);
  close();
}

void TLOGVEN_SETUP::TimerErOutTimer() {
  TimerErOut->stop();
  if (LOGVEN_Data::RunMode > 0)
    showMessage("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ソフトが起動中です。\n終了しないとｱﾝｲﾝｽﾂｰﾙ出来ません。");
  close();
}

}  // namespace logven
