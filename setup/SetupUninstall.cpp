// The uninstall, the self-removal copy and the refusal of an uninstall.
//
// The uninstall works on the install as the store records it (the folder "EXEPATH"), never on the
// folder of whichever copy was started: the files there go only when the running program is the
// installed one, and a copy started elsewhere says so and removes nothing of its own folder. Each
// step looks at what it did; a step that fails is reported and ends the uninstall before any later
// step removes anything, and a run that was ended half-way is finished by the next one. The steps
// run in the order that keeps every state in between one that the next install or uninstall mends:
// "Version" goes first, so that no start opens the main window of a half-removed program, and the
// program's settings last, once the copy that removes the program has started.
#include <QCoreApplication>
#include <QTimer>
#include <filesystem>

#include "app/CopyUnit.h"
#include "engine/ResultFile.h"
#include "kit/ApplicationTitle.h"
#include "kit/ModalAnswer.h"
#include "platform/DesktopApplication.h"
#include "platform/EmptyFolders.h"
#include "platform/FileSettingsStore.h"
#include "platform/Launcher.h"
#include "platform/PathText.h"
#include "platform/Registry.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"
#include "setup/OwnFiles.h"
#include "setup/ProgramIcons.h"
#include "setup/ProgramItems.h"
#include "setup/SetupRules.h"
#include "setup/TLOGVEN_SETUP.h"
#include "shiftjis/FolderPath.h"

namespace logven {

namespace {

using platform::Registry;
using platform::RootKey;

namespace fs = std::filesystem;

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

std::string Readable(const std::string& path) {
  return platform::readablePath(path).toStdString();
}

std::string FolderOf(const std::string& path) {
  std::error_code ec;
  return fs::absolute(path, ec).parent_path().string();
}

// Deletes a key with everything below it, then the keys above it that this leaves empty: the key
// paths that the install created do not outlive it. false when the key is still there.
bool RemoveKeyAndEmptyParents(RootKey root, const std::string& path) {
  auto& store = platform::settingsStore();
  store.deleteKey(root, path);
  const auto cut = path.rfind('\\');
  if (cut != std::string::npos) platform::deleteEmptyKeys(store, root, path.substr(0, cut));
  return !store.keyExists(root, path);
}

std::string StoreFailed(RootKey root, const std::string& key) {
  return "[ " + platform::rootKeyName(root) + "\\" + key + " ]\nレジストリーへの書き込みに失敗しました・・・";
}

std::string DeleteFailed(const std::string& path) {
  return "ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：\n[ " + Readable(path) + " ]\nを削除できませんでした・・・\nｱﾝｲﾝｽﾂｰﾙを中断しました。";
}

}  // namespace

void TLOGVEN_SETUP::Timer1Timer() {
  Timer1->stop();
  const std::string& settingsKey = Settings.key();
  InstallDir_ = setup::InstalledFolder(Settings.installFolder());
  const std::string installedExe = InstallDir_.empty() ? std::string() : InstallDir_ + Identity.appId();
  const bool runningInstalled = !installedExe.empty() && setup::SameFile(Identity.exePath(), installedExe);
  if (!runningInstalled && !installedExe.empty() && setup::Present(installedExe)) {
    ShowMessage("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：このLOGVENは、インスツールされたものではありません。\n[ " + Readable(Identity.exePath()) +
                " ]\n\nｱﾝｲﾝｽﾂｰﾙは、インスツール先の\n[ " + Readable(installedExe) + " ]\nで行って下さい。");
    close();
    return;
  }
  if (!runningInstalled)
    ShowMessage("[ " + Readable(Identity.exePath()) +
                " ]\nは、インスツールされたLOGVENではありません。\n"
                "このフォルダーのファイルは削除せず、メニューの登録と設定だけを削除します。");
  if (Ask(UninstallTitle_ + "\nを、ｱﾝｲﾝｽﾂｰﾙしてよろしいですか？？？") != kit::Answer::Yes) {
    ShowMessage("ｱﾝｲﾝｽﾂｰﾙを中止しました。");
    close();
    return;
  }

  // Every folder the uninstall will change must be writable before anything is removed.
  const std::vector<setup::ProgramItem> items = installedExe.empty()
                                                    ? std::vector<setup::ProgramItem>{}
                                                    : setup::FindProgramItems(installedExe, Identity.title());
  platform::ShellFolders& shell = platform::shellFolders();
  std::vector<std::string> folders = setup::ItemFolders(items);
  folders.push_back(platform::FileSettingsStore::defaultFolder());
  for (const std::string& icon : setup::ProgramIconFiles())
    if (const std::string path = shell.icons() + "/" + icon; setup::Present(path))
      folders.push_back(platform::parentFolder(path));
  if (runningInstalled) {
    folders.push_back(text::YenCut(InstallDir_));
    folders.push_back(text::YenCut(WindowsDir_));
  }
  if (const std::string blocked = setup::FirstUnwritableFolder(folders); !blocked.empty()) {
    ShowMessage("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：\n[ " + Readable(blocked) +
                " ]\nに書き込めないため、ｱﾝｲﾝｽﾂｰﾙ出来ません。\n何も削除していません。");
    close();
    return;
  }

  // From here on a start of the installed program runs the install case again.
  const std::string uninstallKey = Identity.uninstallKey();
  if (!RemoveKeyAndEmptyParents(RootKey::LocalMachine, uninstallKey)) {
    ShowMessage(StoreFailed(RootKey::LocalMachine, uninstallKey));
    close();
    return;
  }
  if (!Settings.removeVersion()) {
    ShowMessage(StoreFailed(RootKey::CurrentUser, settingsKey));
    close();
    return;
  }

  if (!RemoveProgramItems(items) || (runningInstalled && !DeleteProgramFiles())) {
    close();
    return;
  }
  if (runningInstalled) {
    if (Ask("アイコン／TXTﾌｧｲﾙの削除を終了しました。\n登録ファイル一覧も削除して、よろしいですか？？？") ==
            kit::Answer::Yes &&
        !DeleteInstalledFiles({ProgramIdentity::kFileListName, ProgramIdentity::kHistoryListName})) {
      close();
      return;
    }
    LetMessagesRun();
    if (!DeleteInstalledFiles({std::string(engine::kResultFileName)})) {
      close();
      return;
    }
  }
  const bool removeSettings = Ask("当ソフトのレジストリー情報も削除してよろしいですか？？") == kit::Answer::Yes;

  if (runningInstalled) {
    const std::string uninstallerPath = WindowsDir_ + Identity.uninstallerName();
    if (!PutUninstallerCopy(uninstallerPath)) {
      ShowMessage("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ｱﾝｲﾝｽﾂｰﾙｿﾌﾄを書き込めません\n[ " + Readable(uninstallerPath) + " ]");
      close();
      return;
    }
    LetMessagesRun();
    if (!WriteHandOver(installedExe)) {
      close();
      return;
    }
    if (!StartUninstallerCopy(uninstallerPath)) {
      // The settings stay: the next uninstall still finds the installed folder.
      RemoveKeyAndEmptyParents(RootKey::Users, Identity.handOverKeyUsers());
      close();
      return;
    }
  } else if (!InstallDir_.empty()) {
    setup::RemoveEmptyInstallFolders(InstallDir_);
  }
  if (removeSettings && !RemoveSettingsKey()) ShowMessage(StoreFailed(RootKey::CurrentUser, settingsKey));
  if (!runningInstalled) ShowMessage("アンインスツールが完了しました☆☆☆\nお疲れ様☆☆☆");
  close();
}

bool TLOGVEN_SETUP::RemoveProgramItems(const std::vector<setup::ProgramItem>& items) {
  if (const std::string left = setup::RemoveProgramItems(items); !left.empty()) {
    ShowMessage(DeleteFailed(left));
    return false;
  }
  LetMessagesRun();
  platform::ShellFolders& shell = platform::shellFolders();
  if (const std::string left = setup::RemoveProgramIcons(shell.icons(), shell.dataHome()); !left.empty()) {
    ShowMessage(DeleteFailed(left));
    return false;
  }
  return true;
}

bool TLOGVEN_SETUP::DeleteProgramFiles() {
  // The ".TXT", ".HLP" and ".GID" in the installed folder, and the helper programs that were
  // installed with it; the executable itself is left to the copy.
  std::vector<std::string> names(ProgramFileNames_.begin() + 1, ProgramFileNames_.end());
  for (const std::string& helper : setup::HelperFileNames()) names.push_back(helper);
  return DeleteInstalledFiles(names);
}

bool TLOGVEN_SETUP::DeleteInstalledFiles(const std::vector<std::string>& names) {
  // A link of one of these names goes as a link; what it points at stays.
  for (const std::string& name : names) {
    if (!setup::RemoveOwnFile(InstallDir_ + name)) {
      ShowMessage(DeleteFailed(InstallDir_ + name));
      return false;
    }
  }
  return true;
}

bool TLOGVEN_SETUP::RemoveSettingsKey() {
  // The vendor key goes only when it then holds neither subkeys nor values; so does each key above.
  // Qt's own settings of the program's windows (the file dialog's folders) go with them.
  const std::string qtSettings = platform::qtSettingsFolder() + "/" + platform::kQtSettingsFile;
  setup::RemoveOwnFile(qtSettings);
  setup::RemoveOwnFile(qtSettings + ".lock");
  platform::removeEmptyFolders(platform::qtSettingsFolder(), platform::FileSettingsStore::configHome());
  return RemoveKeyAndEmptyParents(RootKey::CurrentUser, Settings.key());
}

bool TLOGVEN_SETUP::PutUninstallerCopy(const std::string& uninstallerPath) {
  // The copy is the running program, byte for byte: one that differs (left half-written by a
  // kill, or of another build) or a link at its name is replaced; the new copy is written beside
  // it and renamed into place.
  const std::string running = platform::executablePath();
  if (setup::IsRegularFile(uninstallerPath) && setup::SameBytes(uninstallerPath, running)) return true;
  try {
    std::error_code ec;
    fs::create_directories(FolderOf(uninstallerPath), ec);  // the Windows folder holds nothing before this
    FileCopy(running, uninstallerPath);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TLOGVEN_SETUP::WriteHandOver(const std::string& installedExe) {
  Registry reg;
  if (reg.openKey(Identity.handOverKey(), true) && reg.writeString("File", installedExe) &&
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
  if (platform::startProgram(setup::DeleteFileStart(uninstallerPath)) != platform::LaunchResult::Started) {
    ShowMessage("1ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ｱﾝｲﾝｽﾂｰﾙｿﾌﾄの起動に失敗しました");
    return false;
  }
  return true;
}

void TLOGVEN_SETUP::Timer2Timer() {
  Timer2->stop();
  Registry reg(RootKey::Users);
  if (reg.openKeyReadOnly(Identity.handOverKeyUsers())) {
    RemovalTarget_ = reg.readString("File");
    setWindowTitle(q(reg.readString("Title")));
    RmDirFlag_ = reg.readString("RmDir");
    reg.closeKey();
    RemoveKeyAndEmptyParents(RootKey::Users, Identity.handOverKeyUsers());
  } else {
    setWindowTitle(QString());
  }
  const QString fallback = q(setup::FallbackTitle(Identity.uninstallerNo()));
  if (windowTitle().isEmpty()) setWindowTitle(fallback);
  kit::SetApplicationTitle(windowTitle());

  const QStringList args = QCoreApplication::arguments();
  const bool deleteFileGiven = args.size() > 1 && args.at(1) == QLatin1String("/DeleteFile");
  if (!RemovalTarget_.empty() && deleteFileGiven && RemovalTargetIsOurs()) {
    // The first try fails while the uninstaller is still ending; Timer3 tries again.
    setup::RemoveOwnFile(RemovalTarget_);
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
  // but the program it is a copy of (the uninstaller wrote it byte for byte), named by an absolute
  // path with the program's name, or a link to it (which goes as a link), or one already gone.
  const fs::path target(RemovalTarget_);
  if (!target.is_absolute() || target.filename() != Identity.appId()) return false;
  return !setup::Present(RemovalTarget_) || setup::SameBytes(RemovalTarget_, platform::executablePath());
}

void TLOGVEN_SETUP::Timer3Timer() {
  Timer3->stop();
  if (!setup::RemoveOwnFile(RemovalTarget_)) {
    if (++deleteTries_ < kMaxDeleteTries) {
      Timer3->start();
      return;
    }
    FinishCopy("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：\n" + Readable(RemovalTarget_) + "\nを削除できませんでした・・・");
    return;
  }
  if (RmDirFlag_ != "n") setup::RemoveEmptyInstallFolders(FolderOf(RemovalTarget_));
  FinishCopy("アンインスツールが完了しました☆☆☆\nお疲れ様☆☆☆");
}

void TLOGVEN_SETUP::FinishCopy(const std::string& message) {
  ShowMessage(message);
  close();
}

void TLOGVEN_SETUP::TimerErOutTimer() {
  TimerErOut->stop();
  if (Mode != RunMode::Normal) ShowMessage("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ソフトが起動中です。\n終了しないとｱﾝｲﾝｽﾂｰﾙ出来ません。");
  close();
}

}  // namespace logven
