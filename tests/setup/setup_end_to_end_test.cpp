// Install, start, uninstall and self-removal with the real programs, each run in its own process
// with a fresh home and XDG tree. The boxes are answered through the installer's scripted answers
// (LOGVEN_TEST_ANSWERS) and logged (LOGVEN_TEST_BOXLOG), so no run waits for a person.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <map>
#include <string>

#include "temp_home.h"

namespace logven::testing {
namespace {

// The built programs come from the folder compiled in as LOGVEN_BIN_DIR and are never run in
// place: each test copies them into its own build folder first.
const QString kBin = QStringLiteral(LOGVEN_BIN_DIR);
// The files an install ships; each test copies all of them, and the install test compares each one
// byte for byte with its installed copy.
const QStringList kShipped{"LOGVEN", "logven-notepad", "logven-help", "logven-reg", "LOGVEN.TXT", "LOGVEN.HLP"};

// The exit code stays -1 when run gives up on a process that did not end in time, and both outputs
// then stay empty.
struct Result {
  int exitCode = -1;
  QString out, err;
};

class EndToEnd : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary root holding its own home, XDG folders, runtime folder and
  // temporary folder, so no run sees another test's files, settings or box log.
  void SetUp() override {
    root = QString::fromStdString(makeTempDir("e2e"));
    home = root + "/home";
    dataHome = home + "/.local/share";
    configHome = home + "/.config";
    for (const QString& d : {home, dataHome, configHome, root + "/run", root + "/tmp"}) QDir().mkpath(d);
    // The runtime folder is limited to its owner, as the XDG base directory rules ask of
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(root + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    boxLog = root + "/boxes.log";
    build = root + "/build/bin";
    QDir().mkpath(build);
    for (const QString& name : kShipped) {
      ASSERT_TRUE(QFile::copy(kBin + "/" + name, build + "/" + name)) << name.toStdString();
      // Copying the permissions too keeps the executables executable in the build folder.
      QFile::setPermissions(build + "/" + name, QFile::permissions(kBin + "/" + name));
    }
    // Where the tests expect the installer to put the program under this home; the uninstall
    // checks that this folder and its empty parent VuVIRU32 go again.
    installed = home + "/VuVIRU32/LOGVEN";
  }

  // Every child starts from the system environment with home, XDG folders and temporary folder
  // pointed into the test's root and Qt's offscreen platform, so no display is needed; the extra
  // entries are inserted last and so override these, as for LOGVEN_TEST_ANSWERS.
  QProcessEnvironment environment(const std::map<QString, QString>& extra) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", configHome);
    env.insert("XDG_DATA_HOME", dataHome);
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", root + "/run");
    env.insert("TMPDIR", root + "/tmp");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LOGVEN_TEST_BOXLOG", boxLog);
    env.insert("LOGVEN_TEST_ANSWERS", "");  // messages answered, questions "no", unless a test says
    for (const auto& [k, v] : extra) env.insert(k, v);
    return env;
  }

  // Runs a program in the test's environment with the root as its working folder; a run longer
  // than timeoutMs is killed, waited for and recorded as a failure, and a Result with exit code -1
  // and no output comes back.
  Result run(const QString& program, const QStringList& args, const std::map<QString, QString>& extra = {},
             int timeoutMs = 30000) const {
    QProcess p;
    p.setProcessEnvironment(environment(extra));
    p.setWorkingDirectory(root);
    p.start(program, args);
    Result r;
    if (!p.waitForFinished(timeoutMs)) {
      p.kill();
      p.waitForFinished();
      ADD_FAILURE() << program.toStdString() << " did not end in time";
      return r;
    }
    // Output is read only after the process has ended and is taken as UTF-8.
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
  }

  // The whole box log as one string, or an empty one while no process has written it, as after the
  // QFile::remove calls before runs.
  QString boxes() const {
    QFile f(boxLog);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  // Waits for another process (the detached self-removal copy) to log a box.
  bool waitForBox(const QString& text, int timeoutMs = 30000) const {
    // Polls every 100 ms and reads the whole log again each time; false once timeoutMs has passed
    // without the text.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
      if (boxes().contains(text)) return true;
      QThread::msleep(100);
    }
    return false;
  }

  // Only standard output is kept, and the tests take an empty result as a key or value that is not
  // there.
  QString reg(const QStringList& args) const { return run(build + "/logven-reg", args).out; }

  // Answers yes (6) to the installer's folder question and presses Button3; a failed ASSERT here
  // returns from install only, so the calling test goes on.
  void install() {
    Result r = run(build + "/LOGVEN", {}, {{"LOGVEN_TEST_ANSWERS", "6"}, {"LOGVEN_TEST_PRESS", "Button3"}});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_TRUE(boxes().contains("登録完了です。")) << boxes().toStdString();
  }

  QString root, home, dataHome, configHome, boxLog, build, installed;
};

TEST_F(EndToEnd, InstallStartUninstallAndSelfRemoval) {
  install();
  // One question for the two missing levels, then the completion.
  EXPECT_TRUE(boxes().contains("YesNo\t") && boxes().contains(installed + "\\nフォルダーを作成します"))
      << boxes().toStdString();
  // Each shipped file must arrive unchanged under the installed folder.
  for (const QString& name : kShipped) {
    QFile a(build + "/" + name), b(installed + "/" + name);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
  }
  EXPECT_TRUE(QFileInfo(installed + "/LOGVEN").isExecutable());
  // The query output puts four spaces between name, type and data, which the expected lines copy.
  const QString settings = reg({"query", "HKCU\\Software\\VELKO RODA32\\LOGVEN"});
  for (const QString& line : {"EXEPATH    REG_SZ    " + installed, QString("Group    REG_SZ    VELKO RODA32"),
                              QString("Version    REG_SZ    11"), QString("BackColor    REG_SZ    1")})
    EXPECT_TRUE(settings.contains(line)) << settings.toStdString();
  const QString entry = reg({"query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LOGVEN"});
  EXPECT_TRUE(entry.contains("UninstallString    REG_SZ    " + installed + "/LOGVEN /uninstall")) << entry.toStdString();
  QFile desktop(dataHome + "/applications/VELKO RODA32/ログベン.desktop");
  ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
  QString exec;
  // Only the last Exec= line counts; it is split the way a shell splits a command, so the first
  // word is the program the menu starts.
  for (const QString& line : QString::fromUtf8(desktop.readAll()).split('\n'))
    if (line.startsWith("Exec=")) exec = line.mid(5);
  const QStringList command = QProcess::splitCommand(exec);
  ASSERT_FALSE(command.isEmpty()) << exec.toStdString();
  EXPECT_EQ(command.first(), installed + "/LOGVEN");

  // Started from its menu entry, the installed program now opens its main window.
  Result start = run(command.first(), command.mid(1), {{"LOGVEN_TEST_QUIT_AFTER_MS", "300"}});
  // The main window reports its start on standard error, with RunMode=0 for a normal start.
  EXPECT_TRUE(start.err.contains("TLOGVEN_VELKO RunMode=0")) << start.err.toStdString();

  // Removing the log leaves only the uninstall's boxes and the copy's boxes to check.
  QFile::remove(boxLog);
  // Three yeses answer the three questions; the copy runs detached, so its final box has to be
  // waited for.
  Result un = run(installed + "/LOGVEN", {"/uninstall"}, {{"LOGVEN_TEST_ANSWERS", "6,6,6"}});
  EXPECT_EQ(un.exitCode, 0) << un.err.toStdString();
  ASSERT_TRUE(waitForBox("アンインスツールが完了しました")) << boxes().toStdString();
  // The copy reports under the uninstaller's caption.
  EXPECT_TRUE(boxes().contains("ログベン V1．1 アンインスツール\tアンインスツールが完了しました")) << boxes().toStdString();

  // After the copy ran, the program, its folder and the emptied VuVIRU32 are gone while home
  // stays; the copy itself stays in the data folder.
  EXPECT_FALSE(QFileInfo::exists(installed + "/LOGVEN"));
  EXPECT_FALSE(QFileInfo::exists(installed));
  EXPECT_FALSE(QFileInfo::exists(home + "/VuVIRU32"));
  EXPECT_TRUE(QFileInfo(home).isDir());
  EXPECT_FALSE(QFileInfo::exists(dataHome + "/applications/VELKO RODA32/ログベン.desktop"));
  EXPECT_TRUE(QFileInfo(dataHome + "/VELKO RODA32/unin_velko000").isFile());
  EXPECT_TRUE(reg({"query", "HKCU\\Software\\VELKO RODA32"}).isEmpty());
  EXPECT_TRUE(reg({"query", "HKCU\\Software\\Unin_VELKO RODA32"}).isEmpty());
  EXPECT_TRUE(reg({"query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LOGVEN"}).isEmpty());
}

TEST_F(EndToEnd, UninstallIsRefusedWhileTheMainWindowIsOpen) {
  install();
  QProcess mainWindow;
  mainWindow.setProcessEnvironment(environment({{"LOGVEN_TEST_QUIT_AFTER_MS", "20000"}}));
  mainWindow.start(installed + "/LOGVEN", {});
  // The start reports its window once the window's presence is announced.
  QElapsedTimer t;
  t.start();
  QString err;
  // Standard error is read in slices of up to 200 ms until the start marker shows or 20 seconds
  // pass.
  while (!err.contains("TLOGVEN_VELKO") && t.elapsed() < 20000) {
    mainWindow.waitForReadyRead(200);
    err += QString::fromUtf8(mainWindow.readAllStandardError());
  }
  ASSERT_TRUE(err.contains("TLOGVEN_VELKO")) << err.toStdString();

  QFile::remove(boxLog);
  Result un = run(installed + "/LOGVEN", {"/uninstall"}, {{"LOGVEN_TEST_ANSWERS", "6,6,6"}});
  // The main window is killed whatever the uninstall did, so it cannot outlive the test.
  mainWindow.kill();
  mainWindow.waitForFinished();
  EXPECT_EQ(un.exitCode, 0);
  // The log writes a line break as backslash and n, hence the doubled backslash.
  EXPECT_TRUE(boxes().contains("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ソフトが起動中です。\\n終了しないとｱﾝｲﾝｽﾂｰﾙ出来ません。"))
      << boxes().toStdString();
  // No YesNo line means the refusal came before any question.
  EXPECT_FALSE(boxes().contains("YesNo"));
  EXPECT_TRUE(QFileInfo::exists(installed + "/LOGVEN"));
  EXPECT_TRUE(reg({"query", "HKCU\\Software\\VELKO RODA32\\LOGVEN", "/v", "Version"}).contains("11"));
}

TEST_F(EndToEnd, CopyStartedByHandDeletesNothing) {
  const QString copy = dataHome + "/VELKO RODA32/unin_velko000";
  QDir().mkpath(dataHome + "/VELKO RODA32");
  ASSERT_TRUE(QFile::copy(build + "/LOGVEN", copy));
  QFile::setPermissions(copy, QFile::permissions(build + "/LOGVEN"));
  // The copy reports this error under the caption UNINSTALL_VELKO000, not under a hand-over Title.
  const QString parameterError =
      "UNINSTALL_VELKO000\tｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ﾊﾟﾗﾒｰﾀｰが不正です・・・\\n[VELKO RODA32]専用のｱﾝｲﾝｽﾂｰﾙｿﾌﾄです。";

  // Without a hand-over, and with a hand-over but without "/DeleteFile".
  const QString victim = root + "/keep/LOGVEN";
  QDir().mkpath(root + "/keep");
  // Opening for writing creates the empty file the copy must not delete.
  QFile(victim).open(QIODevice::WriteOnly);
  struct Case {
    const char* what;
    QString handOverFile;
    QStringList args;
  } cases[] = {{"no hand-over", QString(), {"/DeleteFile"}},
               {"no /DeleteFile", victim, {}},
               {"a target that is not the program", root + "/keep", {"/DeleteFile"}},
               {"/deletefile in small letters", victim, {"/deletefile"}}};
  // Each case must end with the parameter error, the file still there and no hand-over key, even
  // where the case wrote one before the run.
  for (const auto& c : cases) {
    QFile::remove(boxLog);
    if (!c.handOverFile.isEmpty())
      reg({"add", "HKCU\\Software\\Unin_VELKO RODA32", "/v", "File", "/d", c.handOverFile, "/f"});
    Result r = run(copy, c.args);
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_TRUE(boxes().contains(parameterError)) << c.what << "\n" << boxes().toStdString();
    EXPECT_TRUE(QFileInfo::exists(victim)) << c.what;
    EXPECT_TRUE(reg({"query", "HKCU\\Software\\Unin_VELKO RODA32"}).isEmpty()) << c.what;
  }
}

// An RmDir of "n" keeps the emptied app folder, an empty one removes it; the parent holds a file
// in both cases, so it stays either way.
TEST_F(EndToEnd, CopyWithHandOverDeletesTheProgramAndItsEmptyFoldersUnlessToldNot) {
  const QString copy = dataHome + "/VELKO RODA32/unin_velko000";
  QDir().mkpath(dataHome + "/VELKO RODA32");
  ASSERT_TRUE(QFile::copy(build + "/LOGVEN", copy));
  QFile::setPermissions(copy, QFile::permissions(build + "/LOGVEN"));
  struct Case {
    QString rmDir;
    bool foldersKept;
  } cases[] = {{"n", true}, {"", false}};
  for (const auto& c : cases) {
    // Each case works in its own parent, place-n or place-all, so the first case's leftovers
    // cannot touch the second.
    const QString parent = root + "/place-" + (c.rmDir.isEmpty() ? "all" : c.rmDir);
    const QString target = parent + "/app/LOGVEN";
    QDir().mkpath(parent + "/app");
    QFile(parent + "/other").open(QIODevice::WriteOnly);  // keeps the parent from going
    QFile(target).open(QIODevice::WriteOnly);
    reg({"add", "HKCU\\Software\\Unin_VELKO RODA32", "/v", "File", "/d", target, "/f"});
    // The Title becomes the caption of the completion box, which the log shows as "T" before the
    // tab.
    reg({"add", "HKCU\\Software\\Unin_VELKO RODA32", "/v", "Title", "/d", "T", "/f"});
    reg({"add", "HKCU\\Software\\Unin_VELKO RODA32", "/v", "RmDir", "/d", c.rmDir, "/f"});
    QFile::remove(boxLog);
    Result r = run(copy, {"/DeleteFile"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(boxes().contains("T\tアンインスツールが完了しました☆☆☆\\nお疲れ様☆☆☆")) << boxes().toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(QFileInfo::exists(parent + "/app"), c.foldersKept) << c.rmDir.toStdString();
    EXPECT_TRUE(QFileInfo::exists(parent + "/other"));
  }
}

TEST_F(EndToEnd, MissingReadMeStopsTheInstallAfterTheExecutable) {
  QFile::remove(build + "/LOGVEN.TXT");
  // LOGVEN_TEST_QUIT_AFTER_MS bounds a run that shows a failure box instead of the completion.
  Result r = run(build + "/LOGVEN", {},
                 {{"LOGVEN_TEST_ANSWERS", "6"}, {"LOGVEN_TEST_PRESS", "Button3"}, {"LOGVEN_TEST_QUIT_AFTER_MS", "3000"}});
  EXPECT_TRUE(boxes().contains("LOGVEN.TXT\\nファイルのコピーに失敗しました・・・")) << boxes().toStdString();
  // The executable is copied before the read-me is looked for and stays; nothing is written to the
  // store.
  EXPECT_TRUE(QFileInfo::exists(installed + "/LOGVEN"));
  EXPECT_TRUE(reg({"query", "HKCU\\Software\\VELKO RODA32\\LOGVEN", "/v", "Version"}).isEmpty());
  EXPECT_TRUE(reg({"query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LOGVEN"}).isEmpty());
}

}  // namespace
}  // namespace logven::testing
