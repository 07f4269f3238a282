// Archives registered in the window: a search that stops at a member names the archive and the
// member, the keyword search and the thread-tree search alike; the registered archive opens in the
// program's own display as the search reads it.
#include <cstdlib>

#include "WindowFixture.h"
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
