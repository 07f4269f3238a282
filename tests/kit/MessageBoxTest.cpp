/*
 * Tests the TMKBoxDlg and TVelkoBoxDlg message boxes through the box hook, which receives each
 * real form after it is built. A hook that returns a number closes the form with that result at
 * once. A hook that returns nullopt lets the form run, and onceRunning then acts on the running
 * dialog from the event loop, optionally after a delay in milliseconds. RecordedBoxes holds what
 * each box showed, for checks after the call returns. Cases cover layout, button and key results,
 * the five nesting slots, the countdown and its pause, colours, placement, the title and scripted
 * answers.
 */
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "BoxTestSupport.h"
#include "kit/ApplicationTitle.h"
#include "kit/BoxGeometry.h"
#include "kit/BoxText.h"
#include "kit/KitLook.h"
#include "kit/MessageBoxForm.h"
#include "kit/TMKBoxDlg.h"
#include "kit/TVelkoBoxDlg.h"

namespace logven::kit {
namespace {

using testing::child;
using testing::KitWindowTest;
using testing::onceRunning;

using MessageBoxTest = KitWindowTest;

// Whatever the hook answers becomes the call's return value for all three operations. Exactly one
// record is written, with kind, operation, text, caption, slot 0 and the result, and slot 0 is
// free again afterwards.
TEST_F(MessageBoxTest, HookAnswerClosesTheRealBoxWithThatResult) {
  struct Case {
    BoxOperation op;
    int answer;
  };
  const Case cases[] = {{BoxOperation::ShowMsg, 1}, {BoxOperation::ShowTimerMsg, 2}, {BoxOperation::ShowErrorMsg, 7}};
  for (const Case& c : cases) {
    ClearRecordedBoxes();
    TMKBoxDlg dlg;
    dlg.SetTitle(QStringLiteral("ログベン"));
    bool sawForm = false;
    SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
      // True only when a real top-level form was built, so the answer is shown to close that form
      // rather than skip it.
      sawForm = e.dialog && e.dialog->isWindow();
      return c.answer;
    });
    const QString text = QStringLiteral("検索が終わりました\n2件");
    const qint16 r = c.op == BoxOperation::ShowMsg        ? dlg.ShowMsg(text)
                     : c.op == BoxOperation::ShowTimerMsg ? dlg.ShowTimerMsg(text)
                                                          : dlg.ShowErrorMsg(text);
    EXPECT_EQ(r, c.answer);
    EXPECT_TRUE(sawForm);
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    const RecordedBox& rec = RecordedBoxes()[0];
    EXPECT_EQ(rec.kind, BoxKind::MKBox);
    EXPECT_EQ(rec.operation, c.op);
    EXPECT_EQ(rec.text, text);
    EXPECT_EQ(rec.caption, QStringLiteral("ログベン"));
    EXPECT_EQ(rec.slot, 0);
    EXPECT_EQ(rec.result, c.answer);
    EXPECT_FALSE(dlg.busy(0));
  }
}

// Kinds 0, 1 and 2 are ShowMsg, ShowTimerMsg and ShowErrorMsg (see the call below), and the two
// last ones count down. Expected geometry comes from MeasureMessage and LayoutMessageBox fed with
// the form's own font, line height and label size, which ties the form to those functions instead
// of to fixed pixels.
TEST_F(MessageBoxTest, ShownBoxFollowsTheLayoutOfItsMeasuredText) {
  struct Case {
    int kind;
    bool countdown;
  };
  const Case cases[] = {{0, false}, {1, true}, {2, true}};
  for (const Case& c : cases) {
    TMKBoxDlg dlg;
    dlg.SetTimerCount(10);
    SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
      auto* form = qobject_cast<MessageBoxForm*>(e.dialog);
      EXPECT_NE(form, nullptr);
      if (!form) return 1;
      const QSize text = MeasureMessage(e.text, QFontMetrics(form->Msg->font()), form->LineHeight());
      const MessageBoxLayout l =
          LayoutMessageBox(text.width(), text.height(), c.kind, c.countdown, form->Label1->size());
      EXPECT_EQ(form->MemoMsg->geometry(), l.memo);
      EXPECT_EQ(form->MemoMsg->width(), text.width() + 10);
      // The message has two lines, so the memo is two line heights plus 26 tall, and it is the
      // text width plus 10 wide.
      EXPECT_EQ(form->MemoMsg->height(), 2 * form->LineHeight() + 26);
      EXPECT_EQ(form->size(), l.client);
      EXPECT_EQ(form->Image1->pos(), l.icon);
      EXPECT_EQ(form->Button1->geometry(), l.button1);
      EXPECT_EQ(form->Button2->isVisibleTo(form), c.countdown);
      EXPECT_EQ(form->Button3->isVisibleTo(form), c.countdown);
      EXPECT_EQ(form->Label1->isVisibleTo(form), c.countdown);
      EXPECT_EQ(form->Button4->isVisibleTo(form), c.kind == 2);
      // The "\n" of the message reaches the memo as "\r\n".
      EXPECT_EQ(form->memoText(), QStringLiteral("一行目の文です\r\n二行目"));
      if (c.countdown) {
        EXPECT_EQ(form->Label1->text(), QStringLiteral("10秒"));
        // The countdown label sits in the bottom right corner of the form.
        EXPECT_EQ(form->Label1->x() + form->Label1->width(), form->width());    // flush right
        EXPECT_EQ(form->Label1->y() + form->Label1->height(), form->height());  // on the bottom
        EXPECT_TRUE(form->Timer1->isActive());
      } else {
        EXPECT_FALSE(form->Timer1->isActive());
      }
      if (c.kind == 2) {
        // In the error box the buttons run left to right as OK, abort (Button4), pause (Button2).
        EXPECT_LT(form->Button1->x(), form->Button4->x());  // ＯＫ, 中 断, 一時停止
        EXPECT_LT(form->Button4->x(), form->Button2->x());
        EXPECT_EQ(form->Button4->text(), QStringLiteral("中 断"));
      }
      return 1;
    });
    const QString text = QStringLiteral("一行目の文です\n二行目");
    const qint16 r = c.kind == 0 ? dlg.ShowMsg(text) : c.kind == 1 ? dlg.ShowTimerMsg(text) : dlg.ShowErrorMsg(text);
    EXPECT_EQ(r, 1);
  }
}

// With both timer properties off, the timer and error boxes lose the pause, abort and label and
// keep the timer idle. OK is centred: a form 289 pixels wide puts it at x = (289 − 89) / 2 = 100.
TEST_F(MessageBoxTest, CountdownPropertiesOffGiveAPlainBox) {
  TMKBoxDlg dlg;
  dlg.SetTimer(false);
  dlg.SetERTimer(false);
  int checked = 0;
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    auto* form = qobject_cast<MessageBoxForm*>(e.dialog);
    EXPECT_FALSE(form->Button2->isVisibleTo(form));
    EXPECT_FALSE(form->Button4->isVisibleTo(form));
    EXPECT_FALSE(form->Label1->isVisibleTo(form));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Button1->x(), (form->width() - 89) / 2);
    ++checked;
    return 1;
  });
  EXPECT_EQ(dlg.ShowTimerMsg(QStringLiteral("x")), 1);
  EXPECT_EQ(dlg.ShowErrorMsg(QStringLiteral("x")), 1);
  EXPECT_EQ(checked, 2);
}

// OK gives 1, abort (Button4) gives 7, closing the window gives 2, and Enter with OK focused gives
// 1. Escape leaves the box open, so that case then clicks OK and expects 1.
TEST_F(MessageBoxTest, ButtonsEscapeAndCloseButtonGiveTheirResults) {
  enum class Act { Ok, Abort, Close, EscapeThenOk, Enter };
  struct Case {
    Act act;
    int result;
  };
  const Case cases[] = {{Act::Ok, 1}, {Act::Abort, 7}, {Act::Close, 2}, {Act::EscapeThenOk, 1}, {Act::Enter, 1}};
  for (const Case& c : cases) {
    TMKBoxDlg dlg;
    bool stillOpenAfterEscape = false;
    SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
      // The action is copied into act because the lambda runs later from the box's event loop.
      onceRunning(e.dialog, [&, act = c.act](QDialog* box) {
        auto* form = static_cast<MessageBoxForm*>(box);
        switch (act) {
          case Act::Ok:
            form->Button1->click();
            break;
          case Act::Abort:
            form->Button4->click();
            break;
          case Act::Close:
            form->close();
            break;
          case Act::Enter: {
            form->Button1->setFocus();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(form, &enter);
            break;
          }
          case Act::EscapeThenOk: {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(form, &esc);
            // Lets any close that Escape might cause take place before visibility is read.
            QApplication::processEvents();
            stillOpenAfterEscape = form->isVisible();
            form->Button1->click();
            break;
          }
        }
      });
      return std::nullopt;
    });
    EXPECT_EQ(dlg.ShowErrorMsg(QStringLiteral("エラーです")), c.result);
    if (c.act == Act::EscapeThenOk) {
      EXPECT_TRUE(stillOpenAfterEscape);
    }
  }
}

// For slots 0 to 3 the hook lets the form run and opens a further ShowMsg from its event loop, so
// five forms nest, named TMK0Box to TMK4Box. At slot 4 all five slots are taken, and a sixth call
// returns 0 without showing or recording anything. On the way out each nested call returns 1, then
// its outer form is closed with done(1).
TEST_F(MessageBoxTest, FiveBoxesNestInTheirOwnFormsAndASixthReturnsZero) {
  TMKBoxDlg dlg;
  std::vector<QString> forms;
  std::vector<int> slotsTaken;
  int sixth = -1;
  bool allBusy = false;
  std::vector<int> nestedResults;
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    forms.push_back(e.dialog->objectName());
    slotsTaken.push_back(e.slot);
    if (e.slot < 4) {
      // A box opened from a timer event while this one is showing.
      QPointer<QWidget> outer = e.dialog;
      onceRunning(e.dialog, [&, outer](QDialog*) {
        nestedResults.push_back(dlg.ShowMsg(QStringLiteral("入れ子")));
        if (outer) static_cast<QDialog*>(outer.data())->done(1);
      });
      return std::nullopt;
    }
    // Read inside the slot-4 hook, while all five forms are open.
    allBusy = dlg.busy(0) && dlg.busy(1) && dlg.busy(2) && dlg.busy(3) && dlg.busy(4);
    sixth = dlg.ShowTimerMsg(QStringLiteral("六つ目"));
    return 1;
  });
  EXPECT_EQ(dlg.ShowMsg(QStringLiteral("一つ目")), 1);
  EXPECT_EQ(forms, (std::vector<QString>{"TMK0Box", "TMK1Box", "TMK2Box", "TMK3Box", "TMK4Box"}));
  EXPECT_EQ(slotsTaken, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(allBusy);
  EXPECT_EQ(sixth, 0);
  // Four values: the boxes opened from slots 0 to 3 each returned 1.
  EXPECT_EQ(nestedResults, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_FALSE(dlg.busy(0) || dlg.busy(1) || dlg.busy(2) || dlg.busy(3) || dlg.busy(4));
  EXPECT_EQ(RecordedBoxes().size(), 5u);  // the sixth showed nothing
}

// Setting B0 and B1 marks those slots busy, so the box takes slot 2. The two flags stay set
// afterwards, while slot 2 is freed when its box closes.
TEST_F(MessageBoxTest, BusySlotIsSkippedAndTheNextFreeOneTaken) {
  TMKBoxDlg dlg;
  // The published properties B0 to B4 are the slots' flags.
  dlg.setProperty("B0", true);
  dlg.setProperty("B1", true);
  int slot = -1;
  QString form;
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    slot = e.slot;
    form = e.dialog->objectName();
    return 1;
  });
  EXPECT_EQ(dlg.ShowMsg("x"), 1);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(form, QStringLiteral("TMK2Box"));
  EXPECT_TRUE(dlg.busy(0) && dlg.busy(1));
  EXPECT_FALSE(dlg.busy(2));
  EXPECT_TRUE(dlg.property("B1").toBool());
  EXPECT_FALSE(dlg.property("B2").toBool());
}

// With a count of 1 the label starts at "1秒" and ends at "0秒", and the box returns 2. Elapsed time
// must be at least 900 ms, one tick less some slack, and under 5000 ms.
TEST_F(MessageBoxTest, CountdownClosesWithTwoAfterItsSeconds) {
  TMKBoxDlg dlg;
  dlg.SetTimerCount(1);
  QString labelAtStart, labelAtEnd;
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    auto* form = qobject_cast<MessageBoxForm*>(e.dialog);
    labelAtStart = form->Label1->text();
    QObject::connect(form, &QDialog::finished, form, [&, form] { labelAtEnd = form->Label1->text(); });
    return std::nullopt;
  });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(dlg.ShowTimerMsg(QStringLiteral("自動で閉じます")), 2);
  EXPECT_GE(clock.elapsed(), 900);
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(labelAtStart, QStringLiteral("1秒"));
  EXPECT_EQ(labelAtEnd, QStringLiteral("0秒"));
}

// A count of 0 also closes on the first tick, with the label at "-1秒", so the box closes on the
// tick that takes the count to zero or below.
TEST_F(MessageBoxTest, CountFromZeroShowsMinusOneAndCloses) {
  TMKBoxDlg dlg;
  dlg.SetERTimerCount(0);
  QString labelAtStart, labelAtEnd;
  bool flushRightAtEnd = false;
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    auto* form = qobject_cast<MessageBoxForm*>(e.dialog);
    labelAtStart = form->Label1->text();
    // OpenForm(slot) gives the running form while it is shown and nullptr once it has closed.
    EXPECT_EQ(TMKBoxDlg::OpenForm(e.slot), form);
    QObject::connect(form, &QDialog::finished, form, [&, form] {
      labelAtEnd = form->Label1->text();
      flushRightAtEnd = form->Label1->x() + form->Label1->width() == form->width();
    });
    return std::nullopt;
  });
  EXPECT_EQ(dlg.ShowErrorMsg(QStringLiteral("ゼロから")), 2);
  EXPECT_EQ(labelAtStart, QStringLiteral("0秒"));
  EXPECT_EQ(labelAtEnd, QStringLiteral("-1秒"));
  // "-1秒" is wider than "0秒", so the label kept its right edge and grew leftward.
  EXPECT_TRUE(flushRightAtEnd);  // the longer text grew to the left
  EXPECT_EQ(TMKBoxDlg::OpenForm(0), nullptr);
}

// Pausing (Button2) hides itself, shows Button3 as "ｶｳﾝﾄ再開" and stops the timer. A second action
// 1500 ms later checks that the form is open and the label is unchanged, then resumes.
TEST_F(MessageBoxTest, PauseStopsTheCountAndResumeGoesOnWhereItStopped) {
  TMKBoxDlg dlg;
  dlg.SetTimerCount(2);  // room for a slow start: the pause must come before the count ends
  bool pausedState = false, stillOpen = false, resumedState = false;
  QString labelAtPause, labelWhilePaused;
  qint64 resumedAt = 0;
  QElapsedTimer clock;
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    onceRunning(e.dialog, [&](QDialog* box) {
      auto* form = static_cast<MessageBoxForm*>(box);
      form->Button2->click();  // 一時停止
      labelAtPause = form->Label1->text();
      pausedState = !form->Button2->isVisible() && form->Button3->isVisible() && !form->Timer1->isActive() &&
                    form->Button3->text() == QStringLiteral("ｶｳﾝﾄ再開");
    });
    onceRunning(
        e.dialog,
        [&](QDialog* box) {
          auto* form = static_cast<MessageBoxForm*>(box);
          stillOpen = form->isVisible();
          labelWhilePaused = form->Label1->text();
          form->Button3->click();  // ｶｳﾝﾄ再開
          resumedState = form->Button2->isVisible() && form->Timer1->isActive();
          resumedAt = clock.elapsed();
        },
        1500);
    return std::nullopt;
  });
  clock.start();
  EXPECT_EQ(dlg.ShowTimerMsg(QStringLiteral("一時停止の試験")), 2);
  EXPECT_TRUE(pausedState);
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(labelAtPause.isEmpty());
  EXPECT_EQ(labelWhilePaused, labelAtPause);  // nothing counted while paused
  EXPECT_TRUE(resumedState);
  // the count goes on from where it stopped, each second a full new interval
  const int left = labelAtPause.chopped(1).toInt();
  EXPECT_GE(clock.elapsed() - resumedAt, left * 1000 - 100);
}

// With non-black window text, the form background and the icon's transparent corner both take the
// Base colour (250, 250, 200), not the Button colour. The palette is restored right after the call
// so later tests see the original.
TEST_F(MessageBoxTest, NonBlackWindowTextPaintsBoxAndIconCornersInWindowColour) {
  const QPalette saved = QApplication::palette();
  QPalette pal = saved;
  pal.setColor(QPalette::Text, QColor(0, 0, 128));
  pal.setColor(QPalette::Base, QColor(250, 250, 200));
  pal.setColor(QPalette::Button, QColor(100, 100, 100));
  QApplication::setPalette(pal);
  TMKBoxDlg dlg;
  QColor formColour, corner;
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    auto* form = qobject_cast<MessageBoxForm*>(e.dialog);
    // Rendering the form makes sure paint-time colouring has happened before the colours are read.
    form->grab();  // paints the form
    formColour = form->palette().color(QPalette::Window);
    corner = form->Image1->pixmap().toImage().pixelColor(0, 0);
    return 1;
  });
  dlg.ShowMsg(QStringLiteral("色"));
  QApplication::setPalette(saved);
  EXPECT_EQ(formColour, QColor(250, 250, 200));
  EXPECT_EQ(corner, QColor(250, 250, 200));
}

// The box frame is centred on the source frame. A source at x 100, width 400, with a box 200 wide
// gives x = 100 + (400 − 200) / 2 = 200.
TEST_F(MessageBoxTest, BoxStandsOverTheCentreOfItsSourceWindow) {
  QWidget source;
  source.setGeometry(100, 80, 400, 300);
  source.show();
  TMKBoxDlg dlg;
  dlg.SetSourceHandle(&source);
  QRect boxRect;
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    onceRunning(e.dialog, [&](QDialog* box) {
      boxRect = box->frameGeometry();  // with its frame, once shown
      box->done(1);
    });
    return std::nullopt;
  });
  dlg.ShowMsg(QStringLiteral("中央"));
  ASSERT_TRUE(boxRect.isValid());
  const QRect s = source.frameGeometry();
  EXPECT_EQ(boxRect.x(), s.x() + (s.width() - boxRect.width()) / 2);
  EXPECT_EQ(boxRect.y(), s.y() + (s.height() - boxRect.height()) / 2);
}

// The application's title is the program's own: Qt's display name, which Qt would append to every
// caption, is neither read nor set.
TEST_F(MessageBoxTest, EmptyTitleTakesTheApplicationTitle) {
  // The application name and title are changed for this test and restored afterwards. The display
  // name still falls back to the name, so the box never set it, and the caption keeps the title's
  // trailing space.
  const QString savedName = QApplication::applicationName();
  QApplication::setApplicationName(QStringLiteral("kit-test"));
  SetApplicationTitle(QStringLiteral("ログベン "));
  TVelkoBoxDlg dlg;
  SetBoxHook([](const BoxEvent&) -> std::optional<int> { return 1; });
  dlg.ShowMsg(QStringLiteral("題名"));
  EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("kit-test"));  // not set: falls back to the name
  QApplication::setApplicationName(savedName);
  SetApplicationTitle(QStringLiteral("ログベン"));
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].caption, QStringLiteral("ログベン "));
  EXPECT_EQ(RecordedBoxes()[0].kind, BoxKind::Velko);
}

// With no hook answering, a Velko timer box counting from 1 closes itself with 2. With its timer
// off it shows no countdown, is still open after 1300 ms, and returns 1 when OK is clicked.
TEST_F(MessageBoxTest, VelkoTimerBoxCountsDownAndWithoutTimerNeverClosesByItself) {
  TVelkoBoxDlg dlg;
  dlg.SetTimerCount(1);
  EXPECT_EQ(dlg.ShowTimerMsg(QStringLiteral("ドライブ・エラー発生\n元のドライブに戻します")), 2);

  dlg.SetTimer(false);
  bool countdown = true, openAfterWait = false;
  SetBoxHook([&](const BoxEvent& e) -> std::optional<int> {
    auto* form = qobject_cast<MessageBoxForm*>(e.dialog);
    countdown = form->Timer1->isActive() || form->Button2->isVisibleTo(form);
    EXPECT_EQ(form->objectName(), QStringLiteral("TVelkoBox"));
    onceRunning(
        e.dialog,
        [&](QDialog* box) {
          openAfterWait = box->isVisible();
          static_cast<MessageBoxForm*>(box)->Button1->click();
        },
        1300);
    return std::nullopt;
  });
  EXPECT_EQ(dlg.ShowTimerMsg(QStringLiteral("止まったまま")), 1);
  EXPECT_FALSE(countdown);
  EXPECT_TRUE(openAfterWait);
}

TEST_F(MessageBoxTest, AnswerInTurnScriptsSuccessiveBoxes) {
  // Spaces and commas separate the answers, and "x" is skipped: " 6, 7,x 1" gives 6, 7, 1.
  EXPECT_EQ(ParseAnswerList(" 6, 7,x 1"), (std::vector<int>{6, 7, 1}));
  // The answers go to successive boxes in order; the third box gets none and runs by itself.
  SetBoxHook(AnswerInTurn({7, 1}));
  TMKBoxDlg dlg;
  dlg.SetERTimerCount(0);
  EXPECT_EQ(dlg.ShowErrorMsg("a"), 7);
  EXPECT_EQ(dlg.ShowMsg("b"), 1);
  EXPECT_EQ(dlg.ShowErrorMsg("c"), 2);  // past the script the box runs itself: count 0 closes it
}

}  // namespace
}  // namespace logven::kit
