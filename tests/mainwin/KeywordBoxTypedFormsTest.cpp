// What a Linux input method types for 〜 (WAVE DASH) reaches the keyword box and finds the
// FULLWIDTH TILDE that Windows logs hold.
#include <QApplication>
#include <QInputMethodEvent>

#include "WindowFixture.h"
#include "mainwin/ListFile.h"
#include "shiftjis/ShiftJisQString.h"

using namespace logven;
using namespace logven::testing;

TEST_F(WindowTest, KeywordBoxTakesTheWaveDashAnInputMethodCommitsAndFindsTheLogsTilde) {
  auto sjis = [](const char* utf8) { return shiftjis::EncodeShiftJis(u(utf8)).bytes; };
  const std::string log = sjis(
      "00100/01240 VEL00100  ひろし     営業時間\r\n"
      "(3)    98/01/23 12:34        ひろし\r\n"
      "受付は１０～２０時です。\r\n"
      "\r\n"
      "00101/01240 VEL00101  けいこ     Re: 営業時間\r\n"
      "(3)    98/01/23 12:35  00100 けいこ\r\n"
      "土曜は１０時からです。\r\n");
  ASSERT_NE(log.find("\x81\x60"), std::string::npos);
  writeFile(sandbox + "/a.log", log);
  mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {sandbox + "/a.log"});
  store("SSN", "0");
  auto& w = ready();
  clickOn(w.ColorBtn_ALL);

  typeInto(w.Edit1, u("１０"));
  w.Edit1->setFocus();
  w.Edit1->end(false);
  QInputMethodEvent commit;
  commit.setCommitString(u("〜"));  // U+301C
  QApplication::sendEvent(w.Edit1, &commit);
  EXPECT_EQ(w.Edit1->text(), u("１０〜"));
  EXPECT_TRUE(boxTexts().empty());

  clickAndFinish(w, w.ColorBtn1);
  EXPECT_TRUE(boxTexts().empty());
  const auto lines = resultLines();
  ASSERT_EQ(lines.size(), 5u);  // start, file, the one post, file's end, end
  EXPECT_EQ(lines[0], sjis("[START - NIFTY／OR検索：１０～]"));
  EXPECT_EQ(lines[2], sjis("00100/01240 VEL00100  ひろし     営業時間"));
  EXPECT_EQ(lines[3], "[/a.log - 1]");
}
