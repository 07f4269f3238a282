/*
 * Checks the yes/no box and the about box by driving each dialog through a box hook installed
 * before the call that shows it. Each hook either answers at once with a result code, which then
 * comes back from Ask or ShowAbout, or returns nothing and uses onceRunning to click, close or key
 * the dialog while it runs. Layout and text checks run inside the hook, while the dialog is filled
 * but not yet answered. RecordedBoxes keeps what each shown box was, so a test can check it after
 * the call returns.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "BoxTestSupport.h"
#include "kit/ApplicationTitle.h"
#include "kit/TAboutBox.h"
#include "kit/TAboutBoxDlg.h"
#include "kit/TYesNoBox.h"
#include "kit/TYesNoBoxDlg.h"
#include "platform/DesktopApplication.h"

namespace logven::kit {
namespace {

using testing::KitWindowTest;
using testing::onceRunning;

using YesNoBoxTest = KitWindowTest;
using AboutBoxTest = KitWindowTest;

TEST_F(YesNoBoxTest, AnswersOfButtonsEscapeAndCloseButton) {
  enum class Act { Yes, No, Escape, Close, Enter };
  struct Case {
    Act act;
    int result;
  };
  // Each action maps to the code Ask returns. Escape gives the same 7 as No, the close button
  // gives its own 2, and Enter on the focused Button1 gives the same 6 as Yes.
  const Case cases[] = {{Act::Yes, 6}, {Act::No, 7}, {Act::Escape, 7}, {Act::Close, 2}, {Act::Enter, 6}};
  for (const Case& c : cases) {
    TYesNoBoxDlg dlg;
    // A fresh hook per case replaces the last one. Returning nullopt lets the dialog run, so the
    // answer comes from the simulated action alone.
    SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
      onceRunning(e.dialog, [act = c.act](QDialog* box) {
        auto* form = static_cast<TYesNoBox*>(box);
        switch (act) {
          case Act::Yes:
            form->Button1->click();
            break;
          case Act::No:
            form->Button2->click();
            break;
          case Act::Close:
            form->close();
            break;
          case Act::Escape: {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(form, &esc);
            break;
          }
          case Act::Enter: {
            form->Button1->setFocus();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(form, &enter);
            break;
          }
        }
      });
      return std::nullopt;
    });
    // The question text has no bearing on the answer here; only the action chosen for this case
    // decides the result.
    EXPECT_EQ(dlg.Ask(QStringLiteral("削除してもよろしいですか？")), c.result);
  }
}

TEST_F(YesNoBoxTest, ShortQuestionGivesTheMinimumWidthAndTheGapRule) {
  TYesNoBoxDlg dlg;
  dlg.SetTitle(QStringLiteral("質問"));
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    auto* form = qobject_cast<TYesNoBox*>(e.dialog);
    EXPECT_EQ(form->width(), 198);  // no frame on this platform: client = box
    // Worked example: (198 - 89 - 89) / 3 = 20 / 3 = 6 in integer division, so Button1 sits at x 6
    // and Button2 at 89 + 12 = 101.
    const int gap = (form->width() - 89 - 89) / 3;
    EXPECT_EQ(form->Button1->x(), gap);
    EXPECT_EQ(form->Button2->x(), 89 + 2 * gap);
    EXPECT_EQ(form->Button1->y(), form->Button2->y());
    EXPECT_EQ(form->Button1->text(), QStringLiteral("はい"));
    EXPECT_EQ(form->Button2->text(), QStringLiteral("いいえ"));
    EXPECT_TRUE(form->Button1->isDefault());
    // The memo is as wide as its text plus 10, so a one-letter question keeps it narrow and leaves
    // the box at its minimum width.
    EXPECT_EQ(form->MemoMsg->width(), QFontMetrics(form->Msg->font()).horizontalAdvance("a") + 10);
    EXPECT_EQ(form->memoText(), QStringLiteral("a"));
    // Answering from the hook means Ask returns this 6 without any button being pressed.
    return 6;
  });
  EXPECT_EQ(dlg.Ask(QStringLiteral("a")), 6);
  // Exactly one box is recorded for one Ask, carrying the kind, the caption set by SetTitle and
  // the hooked result.
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].kind, BoxKind::YesNo);
  EXPECT_EQ(RecordedBoxes()[0].caption, QStringLiteral("質問"));
  EXPECT_EQ(RecordedBoxes()[0].result, 6);
}

TEST_F(YesNoBoxTest, LongQuestionWidensTheBoxToTheMemo) {
  TYesNoBoxDlg dlg;
  const QString question = QStringLiteral(
      "ﾊﾞｰｼﾞｮﾝ番号削除：\nｲﾝｽﾂｰﾙｿﾌﾄを再起動させたい時に使います。\nﾊﾞｰｼﾞｮﾝ番号を削除してもよろしいですか？？？");
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    auto* form = qobject_cast<TYesNoBox*>(e.dialog);
    // Past the minimum, the box is the memo's width plus a fixed 96, so a long line drives the
    // whole box wider.
    EXPECT_EQ(form->width(), 96 + form->MemoMsg->width());
    EXPECT_GT(form->width(), 198);
    // The buttons start at or below the memo's bottom edge, so the three-line question cannot
    // overlap them.
    EXPECT_GE(form->Button1->y(), form->MemoMsg->y() + form->MemoMsg->height());
    return 7;
  });
  EXPECT_EQ(dlg.Ask(question), 7);
}

TEST_F(AboutBoxTest, LabelsCaptionAndResult) {
  // The application title becomes the first word of the caption, and the window icon set here is
  // the one the box shows.
  SetApplicationTitle(QStringLiteral("ログベン"));
  QApplication::setWindowIcon(platform::ProgramIcon());
  struct Case {
    QString product;
    QString version;
    QString productLine;
    QString versionLine;
  };
  // A 15-character name gets the "ProductName " prefix while a 16-character one is shown bare. An
  // empty version still leaves "Version " with its trailing space.
  const Case cases[] = {
      {QStringLiteral("ABCDEFGHIJ一二三四五"), QStringLiteral("1.1"),
       QStringLiteral("ProductName ABCDEFGHIJ一二三四五"), QStringLiteral("Version 1.1")},
      {QStringLiteral("ABCDEFGHIJ一二三四五k"), QString(), QStringLiteral("ABCDEFGHIJ一二三四五k"),
       QStringLiteral("Version ")},
  };
  for (const Case& c : cases) {
    TAboutBoxDlg dlg;
    dlg.SetProductName(c.product);
    dlg.SetVersion(c.version);
    dlg.SetCopyright(QStringLiteral("1997.05"));
    dlg.SetReleaseLine(QStringLiteral("Release %1"));
    dlg.SetComment0(QStringLiteral("ｷｰﾜｰﾄﾞを含む発言だけを取り出します"));
    dlg.SetComment1(QStringLiteral("NIFTY/BM専用です。複数ﾌｧｲﾙ同時検索可"));
    SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
      auto* form = qobject_cast<TAboutBox*>(e.dialog);
      EXPECT_EQ(form->ProductName->text(), c.productLine);
      EXPECT_EQ(form->Version->text(), c.versionLine);
      EXPECT_EQ(form->Copyright->text(), QStringLiteral("Release 1997.05"));
      EXPECT_EQ(form->Comment1->text(), QStringLiteral("NIFTY/BM専用です。複数ﾌｧｲﾙ同時検索可"));
      // The size stays 413 by 299 whatever the name's length, so the longer name does not widen
      // the box.
      EXPECT_EQ(form->size(), QSize(413, 299));
      EXPECT_EQ(form->windowTitle(), QStringLiteral("ログベン バージョン情報"));
      EXPECT_FALSE(form->ProgramIcon->pixmap().isNull());  // the program's icon
      return 1;
    });
    EXPECT_TRUE(dlg.ShowAbout());
  }
  // Resets the application icon so later tests in the run do not see it.
  QApplication::setWindowIcon(QIcon());
}

// The release line leaves no gap where no date is given; texts are shown as they are, not as markup.
TEST_F(AboutBoxTest, ReleaseLineWithoutDateAndMarkupInTexts) {
  TAboutBoxDlg dlg;
  dlg.SetProductName(QStringLiteral("<b>LOGVEN</b>"));
  dlg.SetReleaseLine(QString::fromUtf8(TAboutBoxDlg::kDefaultReleaseLine));
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    auto* form = qobject_cast<TAboutBox*>(e.dialog);
    EXPECT_EQ(form->Copyright->text(), QStringLiteral("Release (C) VELKO RODA32"));
    QLabel* product = form->ProductName;
    // Drawn as markup, the label would be narrower than the advance of the raw tag text. A size
    // hint at least that wide shows the tags are displayed as plain text.
    EXPECT_GE(product->sizeHint().width(), product->fontMetrics().horizontalAdvance(product->text()));
    return 1;
  });
  EXPECT_TRUE(dlg.ShowAbout());
}

TEST_F(AboutBoxTest, OkButtonGivesTrueAndCloseButtonFalse) {
  struct Case {
    bool ok;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    TAboutBoxDlg dlg;
    dlg.SetTitle(QStringLiteral("T"));
    SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
      EXPECT_EQ(e.caption, QStringLiteral("T バージョン情報"));
      // Button1 is the OK button and answers true; closing the window answers false.
      onceRunning(e.dialog, [ok = c.ok](QDialog* box) {
        if (ok)
          static_cast<TAboutBox*>(box)->Button1->click();
        else
          box->close();
      });
      return std::nullopt;
    });
    // ShowAbout's boolean follows the way the box was left, not any code from the hook.
    EXPECT_EQ(dlg.ShowAbout(), c.ok);
  }
}

TEST_F(AboutBoxTest, ReleaseWordingIsTheBuiltInOneWhenNotGiven) {
  TAboutBoxDlg dlg;
  dlg.SetCopyright(QStringLiteral("2026.12"));
  QString line;
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    line = qobject_cast<TAboutBox*>(e.dialog)->Copyright->text();
    return 1;
  });
  dlg.ShowAbout();
  // The expected text is built from the built-in wording with %1 replaced by the date, so the test
  // holds if that wording changes.
  EXPECT_EQ(line, QString::fromUtf8(TAboutBoxDlg::kDefaultReleaseLine).replace("%1", "2026.12"));
}

}  // namespace
}  // namespace logven::kit
