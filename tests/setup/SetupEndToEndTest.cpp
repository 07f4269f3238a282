// Install, start, uninstall and self-removal with the real programs, each run in its own process
// with a fresh home and XDG tree. The programs are the test build (testbin/), whose start hooks
// answer the boxes (LOGVEN_TEST_ANSWERS), log them (LOGVEN_TEST_BOXLOG) and press the installer's
// buttons, so no run waits for a person; the programs that users run (bin/) read none of these.
#include "EndToEndFixture.h"

namespace logven::testing {
namespace {

// What an install writes under the home, file by file: the program files in the install folder,
// the group's entries with its sub-menu, the Startup entry, the icon, the settings store; and an
// uninstall answered yes to every question leaves the home as it was but for the uninstaller's
// copy. The group name, the folder and its path hold what a desktop entry must quote.
TEST_F(EndToEnd, InstallWritesTheDesktopsFilesAndUninstallTakesThemAllBack) {
  const QString group = QStringLiteral("ログ ツール & 試験");
  const QString folderText = QStringLiteral("~/長い フォルダー名の例 $HOME `x` 100%/") + QString(60, 'y') + "/LOGVEN";
  installed = home + folderText.mid(1);
  QDir().mkpath(home + "/Desktop");
  const Tree before = treeOf(home);

  install(
      {{"LOGVEN_TEST_GROUP", group}, {"LOGVEN_TEST_EDIT1", folderText}, {"LOGVEN_TEST_PRESS", "CheckBoxST,Button3"}});

  const QString apps = ".local/share/applications/" + group + "/";
  const QString entry = home + "/" + apps + "ログベン.desktop";
  const QString uninstallEntry = home + "/" + apps + "ログベン アンインスツール.desktop";
  const QString startupEntry = configHome + "/autostart/ログベン.desktop";
  const QString directory = dataHome + "/desktop-directories/progman-" + group + ".directory";
  const QString menu = configHome + "/menus/applications-merged/progman-" + group + ".menu";
  Tree expected = iconFiles();
  for (const QString& name : kShipped) expected = expected + withFolders(relative(installed) + "/" + name);
  for (const QString& file : {entry, uninstallEntry, startupEntry, directory, menu})
    expected = expected + withFolders(relative(file));
  for (const char* hive : {"HKEY_CURRENT_USER.reg", "HKEY_LOCAL_MACHINE.reg"})
    for (const char* suffix : {"", ".lock"})
      expected = expected + withFolders(QString(".config/VELKO RODA32/registry/") + hive + suffix);
  const Tree written = treeOf(home) - before;
  EXPECT_EQ(written, expected - before) << "written:\n"
                                        << listed(written) << "expected:\n"
                                        << listed(expected - before);

  // The files as written: programs runnable, entries valid, each one for its job.
  for (const QString& name : kShipped) {
    QFile a(build + "/" + name), b(installed + "/" + name);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
    EXPECT_EQ(QFileInfo(b).isExecutable(), kPrograms.contains(name)) << name.toStdString();
  }
  for (const QString& file : {entry, uninstallEntry, startupEntry, directory}) {
    EXPECT_EQ(validate(file), QString()) << file.toStdString();
    EXPECT_FALSE(QFileInfo(file).isExecutable()) << file.toStdString();
  }
  EXPECT_EQ(execCommand(entry), QStringList{installed + "/LOGVEN"}) << entryValue(entry, "Exec").toStdString();
  EXPECT_EQ(execCommand(uninstallEntry), (QStringList{installed + "/LOGVEN", "/uninstall"}));
  EXPECT_EQ(execCommand(startupEntry), QStringList{installed + "/LOGVEN"});
  EXPECT_EQ(entryValue(entry, "Icon"), "logven");
  EXPECT_EQ(entryValue(entry, "Categories"), QString());
  EXPECT_FALSE(entryValue(entry, "Comment").isEmpty());
  EXPECT_EQ(entryValue(directory, "Name"), group);
  EXPECT_TRUE(
      readText(menu).contains("<Filename>" + QString(group).replace("&", "&amp;") + "-ログベン.desktop</Filename>"))
      << readText(menu).toStdString();
  // The command-line tools point at their manual pages, which lie beside them.
  for (const QString tool : {"logven-cli", "logven-reg"}) {
    Result help = run(installed + "/" + tool, {"--help"});
    EXPECT_EQ(help.exitCode, 0) << tool.toStdString();
    EXPECT_TRUE(help.out.contains("man -l '" + installed + "/" + tool + ".1'")) << help.out.toStdString();
  }
  const QString settings = reg({"query", "HKCU\\Software\\VELKO RODA32\\LOGVEN"});
  for (const QString& line : {"EXEPATH    REG_SZ    " + installed, "Group    REG_SZ    " + group,
                              QString("Version    REG_SZ    11"), QString("BackColor    REG_SZ    1")})
    EXPECT_TRUE(settings.contains(line)) << settings.toStdString();
  const QString uninstallKey = reg({"query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LOGVEN"});
  EXPECT_TRUE(uninstallKey.contains("UninstallString    REG_SZ    " + installed + "/LOGVEN /uninstall"))
      << uninstallKey.toStdString();

  // Started from its menu entry, the installed program now opens its main window.
  const QStringList command = execCommand(entry);
  Result start = run(command.first(), command.mid(1), {{"LOGVEN_TEST_QUIT_AFTER_MS", "300"}});
  EXPECT_TRUE(start.err.contains("TLOGVEN_VELKO RunMode=0")) << start.err.toStdString();
  // The desktop icon, as the main window's menu makes it: a copy of the group's entry.
  ASSERT_TRUE(QFile::copy(entry, home + "/Desktop/ログベン.desktop"));

  // The uninstall item of the group uninstalls.
  uninstall(execCommand(uninstallEntry), "6,6,6");
  EXPECT_TRUE(boxes().contains("ログベン V1．1 アンインスツール\tアンインスツールが完了しました"))
      << boxes().toStdString();
  const Tree kept = withFolders(".local/share/VELKO RODA32/unin_velko000");
  const Tree after = treeOf(home);
  EXPECT_EQ(after, before + kept) << "left over:\n"
                                  << listed(after - before - kept) << "missing:\n"
                                  << listed(before - after);
}

// For the other answers the uninstall keeps exactly what they keep: the list files (and with
// them the install folder), or the program's settings (without its version).
TEST_F(EndToEnd, UninstallKeepsWhatItsAnswersKeep) {
  const struct {
    const char* answers;
    bool listsKept, settingsKept;
  } cases[] = {{"6,7,7", true, true}, {"6,6,7", false, true}, {"6,7,6", true, false}};
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(c.answers);
    const Tree before = treeOf(home);
    install();
    for (const char* list : {"/LOGVE_M0.LST", "/LOGVE_KH.LST"}) QFile(installed + list).open(QIODevice::WriteOnly);
    uninstall({installed + "/LOGVEN", "/uninstall"}, c.answers);

    Tree kept = withFolders(".local/share/VELKO RODA32/unin_velko000");
    if (c.listsKept)
      kept = kept + withFolders("VuVIRU32/LOGVEN/LOGVE_M0.LST") + withFolders("VuVIRU32/LOGVEN/LOGVE_KH.LST");
    if (c.settingsKept)
      kept = kept + withFolders(".config/VELKO RODA32/registry/HKEY_CURRENT_USER.reg") +
             withFolders(".config/VELKO RODA32/registry/HKEY_CURRENT_USER.reg.lock");
    const Tree after = treeOf(home);
    EXPECT_EQ(after, before + kept) << "left over:\n"
                                    << listed(after - before - kept) << "missing:\n"
                                    << listed(before + kept - after);
    if (c.settingsKept) {
      const QString settings = reg({"query", "HKCU\\Software\\VELKO RODA32\\LOGVEN"});
      EXPECT_TRUE(settings.contains("Group    REG_SZ    VELKO RODA32")) << settings.toStdString();
      EXPECT_FALSE(settings.contains("Version")) << settings.toStdString();
    }
  }
}

// A desktop that reads the freedesktop menus (here LXDE's root menu, read by python3-xdg) finds the
// program and the uninstall item in its group's sub-menu and nowhere else; after the uninstall the
// group is gone from the menu.
TEST_F(EndToEnd, DesktopMenuShowsTheGroupWithItsItems) {
  ASSERT_TRUE(QFileInfo::exists("/etc/xdg/menus/lxde-applications.menu") && QFileInfo::exists("/usr/bin/python3"))
      << "scripts/install-deps.sh installs lxmenu-data and python3-xdg";
  const QString group = QStringLiteral("ソフト工房");
  // Installed from a session without a menu prefix (a terminal), read by LXDE's session.
  install({{"LOGVEN_TEST_GROUP", group}, {"XDG_CONFIG_DIRS", "/etc/xdg"}});
  auto readMenu = [&] {
    Result r = run("/usr/bin/python3", {QStringLiteral(LOGVEN_SOURCE_DIR "/tests/setup/read_menu.py")},
                   {{"XDG_MENU_PREFIX", "lxde-"}, {"XDG_CONFIG_DIRS", "/etc/xdg"}});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out.split('\n', Qt::SkipEmptyParts);
  };
  const QStringList tree = readMenu();
  const QString id = group + "-ログベン.desktop";
  EXPECT_TRUE(tree.contains("MENU\t" + group + "\t" + group)) << tree.join('\n').toStdString();
  EXPECT_TRUE(tree.contains("ENTRY\t" + group + "\tログベン\t" + id)) << tree.join('\n').toStdString();
  EXPECT_TRUE(
      tree.contains("ENTRY\t" + group + "\tログベン アンインスツール\t" + group + "-ログベン アンインスツール.desktop"))
      << tree.join('\n').toStdString();
  for (const QString& line : tree) {
    if (!line.startsWith("ENTRY\t") || !line.contains("ログベン")) continue;
    EXPECT_EQ(line.section('\t', 1, 1), group) << line.toStdString();
  }

  uninstall({installed + "/LOGVEN", "/uninstall"}, "6,6,6");
  for (const QString& line : readMenu())
    EXPECT_FALSE(line.contains(group) || line.contains("ログベン")) << line.toStdString();
  EXPECT_FALSE(QFileInfo::exists(configHome + "/menus"));
}

// The programs that users run read no test variable: set in their environment, the variables of
// the test build answer nothing, press nothing and end nothing.
TEST_F(EndToEnd, ProgramsThatUsersRunReadNoTestVariable) {
  for (const QString& name : kPrograms) {
    QFile f(QStringLiteral(LOGVEN_BIN_DIR "/") + name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_FALSE(f.readAll().contains("LOGVEN_TEST")) << name.toStdString();
  }
  QProcess shipped;
  shipped.setProcessEnvironment(environment({{"LOGVEN_TEST_ANSWERS", "6,6,6"},
                                             {"LOGVEN_TEST_PRESS", "CheckBoxST,Button3"},
                                             {"LOGVEN_TEST_QUIT_AFTER_MS", "100"}}));
  shipped.start(QStringLiteral(LOGVEN_BIN_DIR "/LOGVEN"), {});
  ASSERT_TRUE(shipped.waitForStarted(10000));
  EXPECT_FALSE(shipped.waitForFinished(4000));  // the installer waits for its user
  shipped.kill();
  shipped.waitForFinished();
  EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
  EXPECT_FALSE(QFileInfo::exists(installed));
  EXPECT_TRUE(reg({"query", "HKCU\\Software\\VELKO RODA32\\LOGVEN"}).isEmpty());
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
  while (!err.contains("TLOGVEN_VELKO") && t.elapsed() < 20000) {
    mainWindow.waitForReadyRead(200);
    err += QString::fromUtf8(mainWindow.readAllStandardError());
  }
  ASSERT_TRUE(err.contains("TLOGVEN_VELKO")) << err.toStdString();

  QFile::remove(boxLog);
  Result un = run(installed + "/LOGVEN", {"/uninstall"}, {{"LOGVEN_TEST_ANSWERS", "6,6,6"}});
  mainWindow.kill();
  mainWindow.waitForFinished();
  EXPECT_EQ(un.exitCode, 0);
  EXPECT_TRUE(boxes().contains("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ソフトが起動中です。\\n終了しないとｱﾝｲﾝｽﾂｰﾙ出来ません。"))
      << boxes().toStdString();
  EXPECT_FALSE(boxes().contains("YesNo"));
  EXPECT_TRUE(QFileInfo::exists(installed + "/LOGVEN"));
  EXPECT_TRUE(reg({"query", "HKCU\\Software\\VELKO RODA32\\LOGVEN", "/v", "Version"}).contains("11"));
}

TEST_F(EndToEnd, CopyStartedByHandDeletesNothing) {
  const QString copy = dataHome + "/VELKO RODA32/unin_velko000";
  QDir().mkpath(dataHome + "/VELKO RODA32");
  ASSERT_TRUE(QFile::copy(build + "/LOGVEN", copy));
  QFile::setPermissions(copy, QFile::permissions(build + "/LOGVEN"));
  const QString parameterError =
      "UNINSTALL_VELKO000\tｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ﾊﾟﾗﾒｰﾀｰが不正です・・・\\n[VELKO RODA32]専用のｱﾝｲﾝｽﾂｰﾙｿﾌﾄです。";

  // Without a hand-over, and with a hand-over but without "/DeleteFile".
  const QString victim = root + "/keep/LOGVEN";
  QDir().mkpath(root + "/keep");
  {
    QFile f(victim);  // a user's file of the program's name, not the program
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the user's own LOGVEN");
  }
  struct Case {
    const char* what;
    QString handOverFile;
    QStringList args;
  } cases[] = {{"no hand-over", QString(), {"/DeleteFile"}},
               {"no /DeleteFile", victim, {}},
               {"a target that is not the program", root + "/keep", {"/DeleteFile"}},
               {"a user's file named LOGVEN", victim, {"/DeleteFile"}},
               {"/deletefile in small letters", victim, {"/deletefile"}}};
  for (const auto& c : cases) {
    QFile::remove(boxLog);
    if (!c.handOverFile.isEmpty())
      reg({"add", "HKCU\\Software\\Unin_VELKO RODA32", "/v", "File", "/d", c.handOverFile, "/f"});
    Result r = run(copy, c.args);
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_TRUE(boxes().contains(parameterError)) << c.what << "\n" << boxes().toStdString();
    EXPECT_EQ(readText(victim), "the user's own LOGVEN") << c.what;
    EXPECT_TRUE(QFileInfo::exists(root + "/keep")) << c.what;
    EXPECT_TRUE(reg({"query", "HKCU\\Software\\Unin_VELKO RODA32"}).isEmpty()) << c.what;
  }
}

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
    const QString parent = root + "/place-" + (c.rmDir.isEmpty() ? "all" : c.rmDir);
    const QString target = parent + "/app/LOGVEN";
    QDir().mkpath(parent + "/app");
    QFile(parent + "/other").open(QIODevice::WriteOnly);  // keeps the parent from going
    ASSERT_TRUE(QFile::copy(build + "/LOGVEN", target));  // the program the copy is a copy of
    reg({"add", "HKCU\\Software\\Unin_VELKO RODA32", "/v", "File", "/d", target, "/f"});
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
  Result r =
      run(build + "/LOGVEN", {},
          {{"LOGVEN_TEST_ANSWERS", "6"}, {"LOGVEN_TEST_PRESS", "Button3"}, {"LOGVEN_TEST_QUIT_AFTER_MS", "3000"}});
  EXPECT_TRUE(boxes().contains("LOGVEN.TXT\\nファイルのコピーに失敗しました・・・")) << boxes().toStdString();
  EXPECT_TRUE(QFileInfo::exists(installed + "/LOGVEN"));
  EXPECT_TRUE(reg({"query", "HKCU\\Software\\VELKO RODA32\\LOGVEN", "/v", "Version"}).isEmpty());
  EXPECT_TRUE(reg({"query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LOGVEN"}).isEmpty());
}

}  // namespace
}  // namespace logven::testing
