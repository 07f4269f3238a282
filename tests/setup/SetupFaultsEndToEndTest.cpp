// Install and uninstall with the real programs under faults and odd states that a careful (or a
// hostile) user makes: links in the install folder and at the uninstaller's copy, an uninstall
// started from another copy, a copy cut short, runs killed at each question and at each step that
// changes a file, read-only folders, values edited by hand in the store. After each, the next
// install or uninstall ends with the home as it was, but for the uninstaller's copy, and every file
// of the user's own as it was.
#include <signal.h>
#include <sys/resource.h>

#include "EndToEndFixture.h"
#include "Unprivileged.h"

namespace logven::testing {
namespace {

const QString kCopy = QStringLiteral(".local/share/VELKO RODA32/unin_velko000");  // below the home

QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}

class Faults : public EndToEnd {
 protected:
  // A file of the user's own that no run may change.
  void decoy(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    decoys[path] = bytes;
  }
  void expectDecoysKept() const {
    for (const auto& [path, bytes] : decoys) {
      EXPECT_FALSE(QFileInfo(path).isSymLink()) << path.toStdString();
      EXPECT_EQ(readBytes(path), bytes) << path.toStdString();
    }
  }

  bool versionRecorded() const {
    return reg({"query", "HKCU\\Software\\VELKO RODA32\\LOGVEN", "/v", "Version"}).contains("11");
  }

  // Starts a run and kills it once a box with the text has come up (a question answered -1 holds
  // the run there).
  void killAtBox(const QString& program, const QStringList& args, const std::map<QString, QString>& extra,
                 const QString& text) {
    QProcess p;
    p.setProcessEnvironment(environment(extra));
    p.setWorkingDirectory(root);
    p.start(program, args);
    ASSERT_TRUE(p.waitForStarted(10000));
    EXPECT_TRUE(waitForBox(text)) << boxes().toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished();
  }

  // What the user does next: uninstall the program that opens its main window, or else install it
  // again and then uninstall it.
  void finish() {
    if (!versionRecorded()) {
      QFile::remove(boxLog);
      install({{"LOGVEN_TEST_ANSWERS", "6,6"}});
    }
    uninstall({installed + "/LOGVEN", "/uninstall"}, "6,6,6");
  }

  void expectHomeAsBefore(const Tree& before) const {
    const Tree kept = withFolders(kCopy);
    const Tree after = treeOf(home);
    EXPECT_TRUE(after == before + kept) << "left over:\n"
                                        << listed(after - before - kept) << "missing:\n"
                                        << listed(before + kept - after);
    EXPECT_EQ(readBytes(home + "/" + kCopy), readBytes(build + "/LOGVEN")) << "the uninstaller's copy";
    expectDecoysKept();
  }

  // Runs a program under strace, killed when one kind of the calls that change a file (the sync of a
  // temporary file before its rename, a rename, a removal) is called for the n-th time. Gives false
  // when it was not killed.
  bool runKilledAtCall(const QString& program, const QStringList& args, const std::map<QString, QString>& extra,
                       int n) {
    const QString calls = QStringLiteral("fsync,?rename,?renameat,renameat2,?unlink,unlinkat,?rmdir");
    QProcess p;
    p.setProcessEnvironment(environment(extra));
    p.setWorkingDirectory(root);
    p.start("strace", QStringList{"-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                                  QString("inject=%1:signal=KILL:when=%2").arg(calls).arg(n), "--", program} +
                          args);
    EXPECT_TRUE(p.waitForStarted(10000)) << "strace (scripts/install-deps.sh installs it)";
    EXPECT_TRUE(p.waitForFinished(30000));
    return p.exitStatus() == QProcess::CrashExit || p.exitCode() == 128 + SIGKILL;
  }

  // Waits while the uninstaller's copy that a killed uninstall had started still runs.
  void waitForCopyToEnd() const {
    const QString copy = QFileInfo(home + "/" + kCopy).canonicalFilePath();
    QElapsedTimer t;
    t.start();
    while (!copy.isEmpty() && t.elapsed() < 20000) {
      bool running = false;
      for (const QString& pid : QDir("/proc").entryList(QDir::Dirs))
        running = running || QFileInfo("/proc/" + pid + "/exe").symLinkTarget() == copy;
      if (!running) return;
      QThread::msleep(100);
    }
  }

  std::map<QString, QByteArray> decoys;
};

// Links that the user put in the install folder and at the uninstaller's copy are replaced by the
// reinstall and removed as links by the uninstall: the files they point at stay as they were.
TEST_F(Faults, LinksAreReplacedOrRemovedNeverFollowed) {
  decoy(home + "/mydocs/LOGVEN.TXT", "my notes");
  decoy(home + "/mydocs/page.1", "my manual page");
  decoy(home + "/mydocs/tool", "my tool");
  const Tree before = treeOf(home);
  install();
  auto linkTo = [](const QString& target, const QString& link) {
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
  };
  linkTo(home + "/mydocs/LOGVEN.TXT", installed + "/LOGVEN.TXT");
  linkTo(home + "/mydocs/page.1", installed + "/logven-cli.1");
  QDir().mkpath(dataHome + "/VELKO RODA32");
  linkTo(home + "/mydocs/tool", home + "/" + kCopy);

  // Installed again (the Help menu emptied "Version"): the links give way to the program's files.
  reg({"delete", "HKCU\\Software\\VELKO RODA32\\LOGVEN", "/v", "Version", "/f"});
  QFile::remove(boxLog);
  install();
  EXPECT_FALSE(boxes().contains("YesNo")) << boxes().toStdString();  // the folder of the last install is ours
  for (const QString name : {"LOGVEN.TXT", "logven-cli.1"}) {
    EXPECT_FALSE(QFileInfo(installed + "/" + name).isSymLink()) << name.toStdString();
    EXPECT_EQ(readBytes(installed + "/" + name), readBytes(build + "/" + name)) << name.toStdString();
  }
  expectDecoysKept();

  linkTo(home + "/mydocs/LOGVEN.TXT", installed + "/LOGVEN.HLP");
  uninstall({installed + "/LOGVEN", "/uninstall"}, "6,6,6");
  expectHomeAsBefore(before);
}

// With the installed program a link to a copy of the program kept elsewhere, the uninstall removes
// the install folder (the link as a link) and leaves that other folder whole.
TEST_F(Faults, InstalledProgramThatIsALinkLeavesWhatItPointsAt) {
  for (const QString& name : kShipped) decoy(home + "/tools/" + name, readBytes(build + "/" + name));
  QFile::setPermissions(home + "/tools/LOGVEN", QFile::permissions(build + "/LOGVEN"));
  decoy(home + "/tools/LOGVE_M0.LST", "my list");
  decoy(home + "/tools/LOGVEN$$.TXT", "my result");
  const Tree before = treeOf(home);
  install();
  QFile::remove(installed + "/LOGVEN");
  ASSERT_TRUE(QFile::link(home + "/tools/LOGVEN", installed + "/LOGVEN"));
  uninstall({installed + "/LOGVEN", "/uninstall"}, "6,6,6");
  expectHomeAsBefore(before);
}

// Started from a second copy of the program, the uninstall says so and removes nothing of that copy
// (nor of the install, which its own uninstall then removes).
TEST_F(Faults, UninstallFromASecondCopyRemovesNothingOfIt) {
  const QString second = home + "/Downloads/logven";
  for (const QString& name : kShipped) decoy(second + "/" + name, readBytes(build + "/" + name));
  QFile::setPermissions(second + "/LOGVEN", QFile::permissions(build + "/LOGVEN"));
  decoy(second + "/LOGVE_M0.LST", "my list");
  const Tree before = treeOf(home);
  install();
  QFile::remove(boxLog);
  Result r = run(second + "/LOGVEN", {"/uninstall"}, {{"LOGVEN_TEST_ANSWERS", "6,6,6"}});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(boxes().contains("このLOGVENは、インスツールされたものではありません。")) << boxes().toStdString();
  EXPECT_FALSE(boxes().contains("YesNo")) << boxes().toStdString();
  expectDecoysKept();
  EXPECT_TRUE(versionRecorded());
  for (const QString& name : kShipped) EXPECT_TRUE(QFileInfo::exists(installed + "/" + name)) << name.toStdString();
  uninstall({installed + "/LOGVEN", "/uninstall"}, "6,6,6");
  expectHomeAsBefore(before);
}

// An uninstaller's copy cut short (a kill while it was written by an earlier build) is replaced.
TEST_F(Faults, UninstallersCopyCutShortIsReplaced) {
  const Tree before = treeOf(home);
  install();
  QDir().mkpath(dataHome + "/VELKO RODA32");
  QFile copy(home + "/" + kCopy);
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(readBytes(build + "/LOGVEN").left(100000));
  copy.close();
  uninstall({installed + "/LOGVEN", "/uninstall"}, "6,6,6");
  expectHomeAsBefore(before);
}

// A disk that fills up while the program is copied (here the installer's file size limit stands in
// for it): the copy fails, the install says so and records nothing, and no part of a program is left.
TEST_F(Faults, DiskFullWhileCopyingIsAFailedInstall) {
  const Tree before = treeOf(home);
  QProcess p;
  p.setProcessEnvironment(environment(
      {{"LOGVEN_TEST_ANSWERS", "6"}, {"LOGVEN_TEST_PRESS", "Button3"}, {"LOGVEN_TEST_QUIT_AFTER_MS", "2000"}}));
  p.setChildProcessModifier([] {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails as on a full disk
    const struct rlimit limit { 1 << 20, 1 << 20 };
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  p.start(build + "/LOGVEN", {});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_TRUE(boxes().contains("LOGVEN\\nファイルのコピーに失敗しました・・・")) << boxes().toStdString();
  EXPECT_FALSE(boxes().contains("登録完了")) << boxes().toStdString();
  EXPECT_FALSE(versionRecorded());
  EXPECT_EQ(QDir(installed).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  finish();
  expectHomeAsBefore(before);
}

// An uninstall killed at each of its questions, or an install killed at its one: the program started
// again from its folder never calls a half-removed folder an install, and the next run finishes.
TEST_F(Faults, KilledAtEachQuestionTheNextRunFinishes) {
  const struct {
    const char* answers;
    const char* question;
  } uninstallCases[] = {{"-1", "を、ｱﾝｲﾝｽﾂｰﾙしてよろしいですか"},
                        {"6,-1", "登録ファイル一覧も削除して"},
                        {"6,6,-1", "当ソフトのレジストリー情報も削除して"}};
  for (const auto& c : uninstallCases) {
    SCOPED_TRACE(c.answers);
    SetUp();
    const Tree before = treeOf(home);
    install();
    QFile::remove(boxLog);
    killAtBox(installed + "/LOGVEN", {"/uninstall"}, {{"LOGVEN_TEST_ANSWERS", c.answers}}, c.question);
    QFile::remove(boxLog);
    run(installed + "/LOGVEN", {},
        {{"LOGVEN_TEST_ANSWERS", "6"}, {"LOGVEN_TEST_PRESS", "Button3"}, {"LOGVEN_TEST_QUIT_AFTER_MS", "1500"}});
    EXPECT_FALSE(boxes().contains("登録完了")) << boxes().toStdString();
    finish();
    expectHomeAsBefore(before);
  }
  SetUp();
  const Tree before = treeOf(home);
  killAtBox(build + "/LOGVEN", {}, {{"LOGVEN_TEST_ANSWERS", "-1"}, {"LOGVEN_TEST_PRESS", "Button3"}},
            "フォルダーを作成します");
  finish();
  expectHomeAsBefore(before);
}

// An install and an uninstall killed at every few of the calls that change a file, among them
// between a temporary file and its rename: the next run finishes what the killed one began and leaves no
// temporary file behind.
TEST_F(Faults, KilledAtEachFileStepTheNextRunFinishes) {
  constexpr int kStep = 12;
  const std::map<QString, QString> installing{{"LOGVEN_TEST_ANSWERS", "6"}, {"LOGVEN_TEST_PRESS", "Button3"}};
  int n = 1;
  for (;; n += kStep) {
    SCOPED_TRACE("install killed at call " + std::to_string(n));
    SetUp();
    const Tree before = treeOf(home);
    if (!runKilledAtCall(build + "/LOGVEN", {}, installing, n)) break;
    finish();
    expectHomeAsBefore(before);
    if (HasFailure()) return;
  }
  EXPECT_GT(n, kStep) << "the install was never killed";
  for (n = 1;; n += kStep) {
    SCOPED_TRACE("uninstall killed at call " + std::to_string(n));
    SetUp();
    const Tree before = treeOf(home);
    install();
    QFile::remove(boxLog);
    if (!runKilledAtCall(installed + "/LOGVEN", {"/uninstall"}, {{"LOGVEN_TEST_ANSWERS", "6,6,6"}}, n)) {
      EXPECT_TRUE(waitForBox("アンインスツールが完了しました"));
      break;
    }
    waitForCopyToEnd();
    finish();
    expectHomeAsBefore(before);
    if (HasFailure()) return;
  }
  EXPECT_GT(n, kStep) << "the uninstall was never killed";
}

// A normal start while an uninstall waits at its first question ends without a window: the main
// window would work with files that the uninstall is about to remove.
TEST_F(Faults, NoMainWindowWhileAnUninstallRuns) {
  install();
  QFile::remove(boxLog);
  QProcess uninstalling;
  uninstalling.setProcessEnvironment(environment({{"LOGVEN_TEST_ANSWERS", "-1"}}));
  uninstalling.start(installed + "/LOGVEN", {"/uninstall"});
  ASSERT_TRUE(waitForBox("を、ｱﾝｲﾝｽﾂｰﾙしてよろしいですか"));
  Result start = run(installed + "/LOGVEN", {}, {{"LOGVEN_TEST_QUIT_AFTER_MS", "300"}});
  uninstalling.kill();
  uninstalling.waitForFinished();
  EXPECT_TRUE(start.err.contains("LOGVEN: no window")) << start.err.toStdString();
  // Once it has ended, the program opens as before.
  start = run(installed + "/LOGVEN", {}, {{"LOGVEN_TEST_QUIT_AFTER_MS", "300"}});
  EXPECT_TRUE(start.err.contains("TLOGVEN_VELKO RunMode=0")) << start.err.toStdString();
}

// Values edited by hand in the store: an install folder that names the user's documents asks before
// any of their files is replaced; a group name that leaves its folder, or a store cut short after the
// install folder, still lets the uninstall remove every item of the program and nothing else.
TEST_F(Faults, HandEditedStoreMakesNoUsersFileGo) {
  decoy(home + "/mydocs/LOGVEN.TXT", "my notes");
  decoy(home + "/mydocs/LOGVEN", "my own LOGVEN");
  const Tree before = treeOf(home);
  reg({"add", "HKCU\\Software\\VELKO RODA32\\LOGVEN", "/v", "EXEPATH", "/d", home + "/mydocs", "/f"});
  Result r =
      run(build + "/LOGVEN", {},
          {{"LOGVEN_TEST_ANSWERS", "7"}, {"LOGVEN_TEST_PRESS", "Button3"}, {"LOGVEN_TEST_QUIT_AFTER_MS", "2000"}});
  EXPECT_TRUE(boxes().contains("置き換えて、よろしいですか")) << boxes().toStdString();
  EXPECT_FALSE(boxes().contains("登録完了")) << boxes().toStdString();
  expectDecoysKept();
  reg({"delete", "HKCU\\Software\\VELKO RODA32", "/f"});

  for (const char* spoilt : {"group", "cut"}) {
    SCOPED_TRACE(spoilt);
    QFile::remove(boxLog);
    install();
    const QString hive = configHome + "/VELKO RODA32/registry/HKEY_CURRENT_USER.reg";
    if (std::string(spoilt) == "group") {
      reg({"add", "HKCU\\Software\\VELKO RODA32\\LOGVEN", "/v", "Group", "/d", "../../..", "/f"});
    } else {
      QByteArray text = readBytes(hive);
      text.truncate(text.indexOf('\n', text.indexOf("\"EXEPATH\"")) + 1);
      QFile f(hive);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(text);
    }
    uninstall({installed + "/LOGVEN", "/uninstall"}, "6,6,6");
    expectHomeAsBefore(before);
  }
}

// Folders the user cannot write: the run says which, and nothing is removed or recorded before the
// step that cannot be done; once the folder is writable again, the next run finishes.
TEST_F(Faults, ReadOnlyFoldersAreReportedAndNothingIsRemovedBefore) {
  if (RanAsUnprivilegedUser()) return;
  const Tree before = treeOf(home);
  QDir().mkpath(dataHome + "/applications");
  const auto readOnly = [](const QString& folder, bool locked) {
    QFile::setPermissions(
        folder, locked ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  };

  // The applications folder at install: no item, so no install.
  readOnly(dataHome + "/applications", true);
  run(build + "/LOGVEN", {},
      {{"LOGVEN_TEST_ANSWERS", "6"}, {"LOGVEN_TEST_PRESS", "Button3"}, {"LOGVEN_TEST_QUIT_AFTER_MS", "2000"}});
  EXPECT_TRUE(boxes().contains("グループへの登録に失敗しました")) << boxes().toStdString();
  EXPECT_FALSE(boxes().contains("登録完了")) << boxes().toStdString();
  EXPECT_FALSE(versionRecorded());
  readOnly(dataHome + "/applications", false);
  finish();
  expectHomeAsBefore(before);

  // At uninstall: the install folder, the group's folder, the store's folder.
  for (const QString& folder :
       {installed, dataHome + "/applications/VELKO RODA32", configHome + "/VELKO RODA32/registry"}) {
    SCOPED_TRACE(folder.toStdString());
    QFile::remove(boxLog);
    install();
    readOnly(folder, true);
    QFile::remove(boxLog);
    Result r = run(installed + "/LOGVEN", {"/uninstall"}, {{"LOGVEN_TEST_ANSWERS", "6,6,6"}});
    EXPECT_TRUE(boxes().contains("[ " + folder + " ]\\nに書き込めないため、ｱﾝｲﾝｽﾂｰﾙ出来ません。"))
        << boxes().toStdString();
    EXPECT_FALSE(boxes().contains("アイコン／TXTﾌｧｲﾙの削除を終了しました")) << boxes().toStdString();
    EXPECT_TRUE(versionRecorded());
    for (const QString& name : kShipped) EXPECT_TRUE(QFileInfo::exists(installed + "/" + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dataHome + "/applications/VELKO RODA32/ログベン.desktop"));
    readOnly(folder, false);
    finish();
    expectHomeAsBefore(before);
  }
}

}  // namespace
}  // namespace logven::testing
