// The main window as a user meets it: the registered-file band, keyboard use of the result list,
// the file dialog, its placement on the screen, file names that are not UTF-8, captions.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "WindowFixture.h"
#include "kit/ApplicationTitle.h"
#include "kit/TAboutBox.h"
#include "mainwin/BandLayout.h"
#include "mainwin/ListFile.h"
#include "mainwin/ViewerCommands.h"
#include "mainwin/WindowSettings.h"
#include "shiftjis/ShiftJisQString.h"

using namespace logven;
using namespace logven::testing;

namespace {

void showAndSettle(QWidget& w) {
  w.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

TEST(BandLayout, TopBandsKeepTheirHeightsAndTheFillTakesWhatIsLeft) {
  using A = mainwin::BandAlign;
  using P = mainwin::BandPlace;
  const std::vector<std::pair<A, int>> bands{{A::Top, 40}, {A::Top, 73}, {A::Top, 41}, {A::Fill, 0}, {A::Bottom, 26}};
  EXPECT_EQ(mainwin::PlaceBands(250, bands), (std::vector<P>{{0, 40}, {40, 73}, {113, 41}, {154, 70}, {224, 26}}));
  // Bands taller than the room: the fill has nothing, the bands run past the bottom edge.
  EXPECT_EQ(mainwin::PlaceBands(150, bands), (std::vector<P>{{0, 40}, {40, 73}, {113, 41}, {154, 0}, {124, 26}}));
  // The room of the second band: what the other bands and the strip leave, the fill not counted.
  EXPECT_EQ(mainwin::RoomForBand(250, bands, 1), 250 - 40 - 41 - 26);
  EXPECT_EQ(mainwin::RoomForBand(100, bands, 1), 100 - 40 - 41 - 26);
}

// Enlarging the band of the registered files shrinks the result list, down to nothing, but never
// pushes the search band or the bar out of the window; the window keeps its size, and the placement
// stored at close is the one the next start takes.
TEST_F(WindowTest, EnlargingTheFileBandShrinksTheResultListNotTheWindow) {
  store("FP", "10,20,435,300");
  auto& w = ready();
  showAndSettle(w);
  const QSize before = w.size();
  const int listHeight = w.ListBox_Title->height();
  ASSERT_GT(listHeight, 40);

  releaseMouseAt(w.Panel_FNV, 40);
  QApplication::processEvents();
  EXPECT_EQ(w.size(), before);
  EXPECT_EQ(w.Panel_FN->height(), 73 + 40);
  EXPECT_EQ(w.ListBox_Title->height(), listHeight - 40);

  // Let go far below the window's bottom edge, the band stops where the search band and the bar
  // are still whole in the window; the result list has nothing left.
  releaseMouseAt(w.Panel_FNV, 600);
  QApplication::processEvents();
  EXPECT_EQ(w.size(), before);
  const QRect client = w.centralWidget()->rect();
  EXPECT_EQ(w.Panel_FN->height(), client.height() - 40 - 41);
  EXPECT_EQ(w.ListBox_Title->height(), 0);
  const QRect bar(w.Panel_FNV->mapTo(w.centralWidget(), QPoint(0, 0)), w.Panel_FNV->size());
  const QRect search(w.Panel1->mapTo(w.centralWidget(), QPoint(0, 0)), w.Panel1->size());
  EXPECT_TRUE(client.contains(bar)) << bar.y();
  EXPECT_TRUE(client.contains(search)) << search.y();

  // The bar can be taken again: up by 50 shrinks the band by 50.
  const int tallest = w.Panel_FN->height();
  releaseMouseAt(w.Panel_FNV, -50);
  QApplication::processEvents();
  EXPECT_EQ(w.Panel_FN->height(), tallest - 50);

  w.close();
  const auto placement = mainwin::ParsePlacement(stored("FP").value_or(""));
  ASSERT_TRUE(placement.has_value());
  EXPECT_EQ(placement->height, before.height());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_LE(placement->height, screen.height());
}

// A window made smaller takes the room from the file band before the search band or the bar go out
// of sight, down to the band's least height; made larger again, it gives the band back.
TEST_F(WindowTest, AWindowMadeSmallerTakesTheRoomFromTheFileBand) {
  store("FP", "10,20,435,400");
  auto& w = ready();
  showAndSettle(w);
  releaseMouseAt(w.Panel_FNV, 100);
  QApplication::processEvents();
  ASSERT_EQ(w.Panel_FN->height(), 173);
  const auto inSight = [&w](QWidget* part) {
    const QRect r(part->mapTo(w.centralWidget(), QPoint(0, 0)), part->size());
    return w.centralWidget()->rect().contains(r);
  };

  w.resize(w.width(), w.height() - (w.ListBox_Title->height() + 50));
  QApplication::processEvents();
  EXPECT_EQ(w.Panel_FN->height(), 173 - 50);
  EXPECT_TRUE(inSight(w.Panel_FNV));
  EXPECT_TRUE(inSight(w.Panel1));

  w.resize(w.width(), 100);  // too small for both: the band keeps its least height
  QApplication::processEvents();
  EXPECT_EQ(w.Panel_FN->height(), 30) << w.height() << " " << w.centralWidget()->height();

  w.resize(w.width(), 400);
  QApplication::processEvents();
  EXPECT_EQ(w.Panel_FN->height(), 173);
}

// Moving through the result list with the keyboard shows the line in the copy box, as a click
// does; lines the search itself selects do not open the box.
TEST_F(WindowTest, ArrowKeysInTheResultListShowTheLineInTheCopyBox) {
  auto& w = ready();
  showAndSettle(w);
  for (const char* line : {"[START - x]", "[one.log]", "  00001 title", "[END - x]"}) w.ResultLines->AppendLine(line);
  w.ResultLines->Flush();
  w.ListBox_Title->setCurrentIndex(w.ResultLines->index(0));
  QApplication::processEvents();
  EXPECT_TRUE(w.Panel_Edit->isHidden());  // set by the program: no click

  w.ListBox_Title->setFocus();
  for (int step = 1; step <= 2; ++step) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.ListBox_Title, &down);
    QApplication::processEvents();
    EXPECT_EQ(w.ListBox_Title->currentIndex().row(), step);
    EXPECT_EQ(w.Edit2->text(), w.ResultLines->index(step).data().toString());
    EXPECT_FALSE(w.Panel_Edit->isHidden());
  }
}

// The file dialog's name box starts with the three patterns on its first use.
TEST_F(WindowTest, FileDialogNameBoxStartsWithThePatterns) {
  auto& w = ready();
  QString nameBoxText = QStringLiteral("no name box");
  whenFileDialogOpens([&](QFileDialog& dialog) {
    if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nameBoxText = nameBox->text();
    dialog.reject();
  });
  clickOn(w.ColorBtn4);
  EXPECT_EQ(nameBoxText, QStringLiteral("*.TXT;*.DOC;*.LOG"));
}

// A stored placement near the bottom edge with a height the window cannot have is pulled into the
// work area by the window's real height once it is shown.
TEST_F(WindowTest, StoredPlacementNearTheBottomIsPulledInWithTheRealHeight) {
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  store("FP", "100," + std::to_string(avail.bottom() - 5) + ",435,5");
  auto& w = ready();
  showAndSettle(w);
  ASSERT_GT(w.frameGeometry().height(), 5);  // the menu bar alone is taller
  EXPECT_LE(w.frameGeometry().bottom(), avail.bottom());
  EXPECT_EQ(w.frameGeometry().left(), 100);
}

// A registered file whose name is Shift-JIS, not UTF-8, is shown readably, opened by its bytes and
// searched.
TEST_F(WindowTest, RegisteredFileWhoseNameIsNotUtf8IsShownOpenedAndSearched) {
  const std::string name = shiftjis::EncodeShiftJis(u("表示ログ.LOG")).bytes;  // holds 0x95 0x5C
  const std::string path = sandbox + "/" + name;
  writeFile(path, readFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/nifty.log"));
  mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {path});
  auto& w = ready();  // name-only view on
  EXPECT_EQ(w.ListBox1->item(0)->text(), QString::fromStdString(sandbox) + u("/表示ログ.LOG"));
  EXPECT_EQ(w.ListBoxFNF->item(0)->text(), u("表示ログ.LOG"));
  EXPECT_EQ(w.RegisteredPaths(), std::vector<std::string>{path});

  clickOn(w.ColorBtn_ALL);
  chooseFromPopup(w, w.ListBoxFNF, w.PTEXT);
  ASSERT_TRUE(finishWork(w));
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(launches->starts, std::vector<platform::ProgramStart>{displayStart({"--log", path})});

  typeInto(w.Edit1, u("ログ"));
  clickAndFinish(w, w.ColorBtn1);
  ASSERT_GE(w.ResultLines->lineCount(), 3u);
  EXPECT_EQ(std::string(w.ResultLines->Line(1)), "[" + name + "]");  // the name in Shift-JIS, as results are
}

// The caption is the window's own; the application's title (the caption of boxes without one) is
// kept by the program and follows it after start-up. Qt's display name stays unset.
TEST_F(WindowTest, CaptionAndApplicationTitleAfterStartUp) {
  const QString displayName = QGuiApplication::applicationDisplayName();
  auto& w = ready();
  EXPECT_EQ(w.windowTitle(), u("ログベン "));
  EXPECT_EQ(kit::ApplicationTitle(), u("ログベン "));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), displayName);
}

// The About box of the window: no gap where no release date is given.
TEST_F(WindowTest, AboutBoxReleaseLineHasNoGap) {
  auto& w = ready();
  QString line;
  boxwatch::SetBoxHook([&](const boxwatch::BoxEvent& e) -> std::optional<int> {
    if (auto* about = qobject_cast<kit::TAboutBox*>(e.dialog)) line = about->Copyright->text();
    return 1;
  });
  w.MAbout->trigger();
  EXPECT_EQ(line, u("Release (C) VELKO RODA32"));

  // The wording may come from the settings.
  store("ReleaseLine", "公開 %1 VELKO");
  w.MAbout->trigger();
  EXPECT_EQ(line, u("公開 VELKO"));
}

// A history entry that looks like markup is measured as the text it is.
TEST_F(WindowTest, HistoryEntryLikeMarkupIsMeasuredAsText) {
  const QString entry = QStringLiteral("<u>ABCDEFGHIJKLMNOPQRSTUVWXYZ</u>");
  logven::testing::writeFile(appFile("LOGVE_KH.LST"), entry.toStdString() + "\r\n");
  auto& w = ready();
  EXPECT_GE(w.ComboBox_His->width(), w.Label_Width->fontMetrics().horizontalAdvance(entry) + 36);
}
