// Archives registered in the window: a search that stops at a member names the archive and the
// member, the keyword search and the thread-tree search alike; the registered archive opens in the
// program's own display as the search reads it.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "WindowFixture.h"
#include "mainwin/EditorCopy.h"
#include "mainwin/ListFile.h"

using namespace logven;
using namespace logven::testing;

namespace {

class ArchiveWindowTest : public WindowTest {
 protected:
  // A ZIP holding the NIFTY sample log and then a file valid in no encoding, registered and selected.
  MainWindowUnderTest& readyWithBrokenZip() {
    writeFile(sandbox + "/W.LOG", readFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/nifty.log"));
    writeFile(sandbox + "/BAD.LOG", "abc\x80\x80\xFF\r\n");
    const std::string command = "cd '" + sandbox + "' && zip -q N.ZIP W.LOG BAD.LOG";
    EXPECT_EQ(std::system(command.c_str()), 0);
    mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {zip});
    store("SSN", "0");
    auto& w = ready();
    clickOn(w.ColorBtn_ALL);
    return w;
  }
  const std::string zip = sandbox + "/N.ZIP";
};

}  // namespace

TEST_F(ArchiveWindowTest, ASearchStoppedByAMemberNamesTheArchiveAndTheMember) {
  const QString stopped = QString::fromStdString(zip + "|BAD.LOG") + u("\nｴﾗｰ：このファイルを読めません。\n") +
                          u("Shift-JIS、UTF-8、EUC-JP、ISO-2022-JP のどの文字コードとしても読めません") +
                          u("\n検索はこのファイルで中止しました。");
  struct Case {
    const char* host;
    const char* keywords;
    std::vector<QString> boxes;
  };
  const Case cases[] = {
      // The keyword search reports the first member and stops with the error line.
      {"0", "search", {stopped}},
      // The thread-tree search finds the post in the first member and loses it at the second.
      {"5", "3;102", {u("検索番号が見つからなくなってしまいました・・・\n強制終了します。"), stopped}},
  };
  for (const Case& c : cases) {
    store("Host", c.host);
    store("KUGIRI", "1");
    auto& w = readyWithBrokenZip();
    boxwatch::ClearRecordedBoxes();
    typeInto(w.Edit1, c.keywords);
    clickAndFinish(w, w.ColorBtn1);
    EXPECT_EQ(boxTexts(), c.boxes) << c.keywords;
    window.reset();
  }
}

// The members of an archive are no registered entries: a file after the archive that cannot be read
// is the one named.
TEST_F(ArchiveWindowTest, AFileThatStopsTheSearchAfterAnArchiveIsNamed) {
  writeFile(sandbox + "/W.LOG", readFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/nifty.log"));
  const std::string command = "cd '" + sandbox + "' && cp W.LOG W2.LOG && zip -q G.ZIP W.LOG W2.LOG";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string gone = sandbox + "/gone.log";
  mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {sandbox + "/G.ZIP", gone, sandbox + "/W.LOG"});
  store("SSN", "0");
  auto& w = ready();
  clickOn(w.ColorBtn_ALL);
  boxwatch::ClearRecordedBoxes();
  typeInto(w.Edit1, "search");
  clickAndFinish(w, w.ColorBtn1);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_TRUE(boxTexts()[0].startsWith(QString::fromStdString(gone) + u("\nｴﾗｰ：このファイルを読めません。\n") +
                                       u("ファイルまたはフォルダーが見つかりません（")))
      << boxTexts()[0].toStdString();
}

TEST_F(ArchiveWindowTest, ARegisteredArchiveOpensAsTheSearchReadsIt) {
  auto& w = readyWithBrokenZip();
  chooseFromPopup(w, w.ListBox1, w.PTEXT);
  ASSERT_TRUE(finishWork(w));
  EXPECT_EQ(launches->starts, std::vector<platform::ProgramStart>{displayStart({"--log", zip})});
}

// An editor named in the settings cannot read an archive or UTF-8: it gets a Shift-JIS copy of its
// own, read-only, in a folder of the user's cache that only the user may enter; a Shift-JIS log goes
// to it as it is; the copies of an earlier run are gone at the next start.
TEST_F(ArchiveWindowTest, AnEditorOfTheUsersGetsAShiftJisCopyOfAnArchiveOrAConvertedLog) {
  const std::string sample = readFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/nifty.log");
  writeFile(sandbox + "/W.LOG", sample);
  const std::string command = "cd '" + sandbox +
                              "' && iconv -f CP932 -t UTF-8 W.LOG > U8.LOG && zip -q A.ZIP W.LOG U8.LOG && "
                              "cp U8.LOG U.LOG && cp W.LOG S.LOG";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string archive = sandbox + "/A.ZIP", utf8 = sandbox + "/U.LOG", sjis = sandbox + "/S.LOG";
  mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {archive, utf8, sjis});
  store("SSN", "0");
  const std::string editor = sandbox + "/editor.sh";
  writeFile(editor, "#!/bin/sh\nexit 0\n");
  ::chmod(editor.c_str(), 0755);
  store("Editor", editor);
  const std::string folder = mainwin::EditorCopyFolder();
  ASSERT_EQ(folder.rfind(std::string(std::getenv("XDG_CACHE_HOME")), 0), 0u) << folder;
  std::filesystem::create_directories(folder + "/copy-old");
  writeFile(folder + "/copy-old/OLD.TXT", "old");

  auto& w = ready();
  EXPECT_FALSE(std::filesystem::exists(folder + "/copy-old"));
  clickOn(w.ColorBtn_ALL);
  chooseFromPopup(w, w.ListBox1, w.PTEXT);
  ASSERT_TRUE(finishWork(w));
  ASSERT_EQ(launches->starts.size(), 3u);
  struct Case {
    std::string name, text;
  };
  const Case copies[] = {
      {"A.ZIP.TXT", "[A.ZIP|W.LOG]\r\n" + sample + "[A.ZIP|U8.LOG]\r\n" + sample},
      {"U.LOG", sample},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    const platform::ProgramStart& start = launches->starts[i];
    EXPECT_EQ(start.program, editor);
    ASSERT_EQ(start.arguments.size(), 1u);
    const std::string& path = start.arguments[0];
    const std::filesystem::path copy(path);
    EXPECT_EQ(copy.filename().string(), copies[i].name);
    EXPECT_EQ(copy.parent_path().parent_path().string(), folder);
    EXPECT_TRUE(readFile(path) == copies[i].text) << path;
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0400u) << path;
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  EXPECT_EQ(launches->starts[2], (platform::ProgramStart{editor, {sjis}, sandbox}));
}

// The folder of the copies is the user's own: a link put in its place is not followed, and nothing
// is written through it.
TEST(EditorCopy, ALinkInPlaceOfTheFolderIsRefusedAndNothingIsWrittenThroughIt) {
  const std::string elsewhere = makeTempDir("elsewhere");
  const std::string folder = mainwin::EditorCopyFolder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
  std::filesystem::create_directory_symlink(elsewhere, folder);
  const std::string log = makeTempDir("log") + "/U.LOG";
  writeFile(log, "\xE3\x83\xAD\xE3\x82\xB0\xE3\x81\x82\r\n");  // ログあ in UTF-8
  const mainwin::EditorFile file = mainwin::FileForEditor("gedit", log);
  EXPECT_FALSE(file.why.empty());
  EXPECT_EQ(file.where, folder);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
  mainwin::RemoveEditorCopies();
  EXPECT_TRUE(std::filesystem::is_symlink(folder));
  std::filesystem::remove(folder);
  // Without the link, the copy is made, in Shift-JIS.
  const mainwin::EditorFile made = mainwin::FileForEditor("gedit", log);
  ASSERT_TRUE(made.why.empty()) << made.why;
  EXPECT_EQ(readFile(made.path), "\x83\x8D\x83O\x82\xA0\r\n");
  // The program's own display reads every log itself.
  EXPECT_EQ(mainwin::FileForEditor("", log).path, log);
}
