/*
 * Drives NotepadWindow through its public calls against real files in a fresh temporary directory:
 * opening Shift JIS files into the editor or into the large-text display, finding, saving,
 * reloading after a change on disk, highlighting hint words, the list of matching lines, and
 * following a growing file. Messages and questions that would be dialogs go to sinks the fixture
 * records, so tests check their text and count. Display-mode work runs in the background, and
 * waitFor pumps the event loop until a condition holds before the test asserts. Files past
 * kEditableLimit, or holding bytes unreadable as Shift JIS, open read-only in the display.
 */
#include "NotepadWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <atomic>
#include <cstdio>
#include <thread>

#include "DisplayInstance.h"
#include "FilterPane.h"
#include "FindDialog.h"
#include "LargeTextView.h"
#include "TempHome.h"

using namespace logven::notepad;
using logven::testing::makeTempDir;
using logven::testing::readFile;
using logven::testing::writeFile;

namespace {

// Each test gets its own temporary directory and a window whose user messages are recorded instead
// of shown.
class NotepadWindowTest : public ::testing::Test {
 protected:
  NotepadWindowTest() {
    // Each message appends one entry, so tests can assert that a failure was reported exactly
    // once.
    window.setMessageSink([this](const QString& text) { messages << text; });
  }
  std::string dir = makeTempDir("notepadwin");
  NotepadWindow window;
  QStringList messages;
};

TEST_F(NotepadWindowTest, OpensFindsEditsAndSavesAShiftJisResultFile) {
  const std::string path = dir + "/LOGVEN$$.TXT";
  // "[START - 検索]" / "本文" / "[END - 検索]"
  writeFile(path, "[START - \x8C\x9F\x8D\xF5]\r\n\x96\x7B\x95\xB6\r\n[END - \x8C\x9F\x8D\xF5]\r\n");
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("[START - 検索]\n本文\n[END - 検索]\n"));
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("LOGVEN$$.TXT")));

  ASSERT_TRUE(window.findNext(QStringLiteral("検索"), {}));
  // "[START - " is nine characters, so the first 検索 starts at 9; in the editor each CRLF has
  // become a single newline.
  EXPECT_EQ(window.editor()->textCursor().selectionStart(), 9);
  ASSERT_TRUE(window.findNext(QStringLiteral("検索"), {}));
  // The second find continues after the first match: 13 characters for the first line with its
  // newline, 3 for "本文\n" and 7 for "[END - " give 23.
  EXPECT_EQ(window.editor()->textCursor().selectionStart(), 23);
  EXPECT_EQ(window.editor()->textCursor().selectedText(), QStringLiteral("検索"));

  // A text absent from the file returns false and gives exactly one message naming the text in
  // brackets.
  EXPECT_FALSE(window.findNext(QStringLiteral("ＢＭ"), {}));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.front(), QStringLiteral("「ＢＭ」が見つかりません。"));

  window.editor()->textCursor().insertText(QStringLiteral("結果"));  // replaces the selected match
  ASSERT_TRUE(window.save());
  // Save writes Shift JIS with CRLF line ends, and only the last bracket's word changes.
  EXPECT_EQ(readFile(path), "[START - \x8C\x9F\x8D\xF5]\r\n\x96\x7B\x95\xB6\r\n[END - \x8C\x8B\x89\xCA]\r\n");
  EXPECT_FALSE(window.editor()->document()->isModified());
}

TEST_F(NotepadWindowTest, AFileItCannotReadIsReportedAndNothingIsOpened) {
  EXPECT_FALSE(window.openFile(QString::fromStdString(dir + "/gone.TXT")));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().contains(QStringLiteral("gone.TXT")));
  // A failed open leaves no file attached to the window.
  EXPECT_TRUE(window.filePath().isEmpty());
}

TEST_F(NotepadWindowTest, AFileWithBytesOutsideShiftJisOpensReadOnlyAndIsNeverOverwritten) {
  const std::string path = dir + "/BIN.LOG";
  // The two bytes after "text " cannot be read as Shift JIS, which alone sends this small file to
  // the read-only display.
  const std::string bytes = "text \xFF\xFE more\r\n";
  writeFile(path, bytes);
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  EXPECT_TRUE(window.isReadOnlyDocument());
  EXPECT_TRUE(window.isDisplayMode());
  EXPECT_EQ(window.readOnlyNote(), QStringLiteral("読み取り専用（シフトJISとして読めないバイトを含むため）"));
  EXPECT_FALSE(window.save());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().contains(QStringLiteral("上書き保存できません")));
  EXPECT_EQ(readFile(path), bytes);
}

TEST_F(NotepadWindowTest, ATypedCharacterWithoutAShiftJisFormIsRefusedOnSave) {
  const std::string path = dir + "/A.TXT";
  writeFile(path, "abc\r\n");
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  // The snowman has no Shift JIS form: save fails with a message naming it, writes nothing, and
  // the edit stays marked as modified.
  window.editor()->appendPlainText(QStringLiteral("☃"));
  EXPECT_FALSE(window.save());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().contains(QStringLiteral("☃")));
  EXPECT_EQ(readFile(path), "abc\r\n");
  EXPECT_TRUE(window.editor()->document()->isModified());
}

}  // namespace

namespace {

// A NIFTY result: the list, then the posts 00100 and 00101, each with a second header line.
const std::string kResult =
    "\x83\x8D\x83\x4F\x83\x78\x83\x93 V1.1\r\n\r\n[START - NIFTY]\r\n00100/01240 VEL00100 A\r\n"
    "00101/01240 VEL00101 B\r\n\r\n[START - NIFTY]\r\n"
    "00100/01240 VEL00100 A\r\n(3)    98/01/23 12:34        A\r\nzaurus \x8C\x9F\x8D\xF5\r\n\r\n"
    "00101/01240 VEL00101 B\r\n(3)    98/01/23 12:34  00100 B\r\nLibretto\r\n[END - NIFTY - 2]\r\n";

// Pumps events in slices of up to 20 ms until done() holds or 10 seconds pass; a timeout returns
// silently, so callers assert the condition again.
void waitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

TEST_F(NotepadWindowTest, FilesAboveTheLimitOpenReadOnlyAndSaySoPlainly) {
  const std::string path = dir + "/BIG.TXT";
  std::string bytes;
  while (bytes.size() < NotepadWindow::kEditableLimit) bytes += "0123456789abcdefghijklmnopqrstuvwxyz\r\n";
  // Builds 38-byte lines past the limit, then cuts the text to exactly kEditableLimit bytes, which
  // still opens in the editor.
  bytes.resize(NotepadWindow::kEditableLimit);
  writeFile(path, bytes);
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  EXPECT_FALSE(window.isDisplayMode());
  EXPECT_FALSE(window.isReadOnlyDocument());

  // One byte more crosses the limit, so the same path now opens read-only in the display.
  writeFile(path, bytes + "x");
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  EXPECT_TRUE(window.isDisplayMode());
  EXPECT_TRUE(window.isReadOnlyDocument());
  EXPECT_EQ(window.readOnlyNote(), QStringLiteral("読み取り専用（1.0 MB を超えるファイルは表示のみ）"));
  // Typing changes nothing and says why.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  // The key goes to the display widget itself; afterwards the status note begins with the
  // read-only reason.
  QApplication::sendEvent(window.display(), &key);
  EXPECT_TRUE(window.statusNote().startsWith(window.readOnlyNote()));
  EXPECT_FALSE(window.save());
  EXPECT_EQ(readFile(path), bytes + "x");
}

TEST_F(NotepadWindowTest, TheSearchsWordsAreHighlightedAndTheGivenPostComesFirstInBothModes) {
  const std::string path = dir + "/LOGVEN$$.TXT";
  writeFile(path, kResult);
  // This finds the post, not its list entry: only in the post is the header line followed by its
  // "(3)" line.
  const auto at = static_cast<std::int64_t>(kResult.find("00101/01240 VEL00101 B\r\n("));
  // The hints carry the words to highlight and the byte offset to show first; the third word is
  // the bytes of 検索.
  const logven::platform::ViewerHints hints{{"ZAURUS", "LIBRETTO", "\x8C\x9F\x8D\xF5"}, at};

  ASSERT_TRUE(window.openFile(QString::fromStdString(path), hints));
  ASSERT_FALSE(window.isDisplayMode());
  EXPECT_EQ(window.editor()->textCursor().block().text(), QStringLiteral("00101/01240 VEL00101 B"));
  EXPECT_TRUE(window.positionNote().endsWith(QStringLiteral("発言 00101")));
  auto highlights = [this](int block) {
    std::vector<std::pair<int, int>> out;
    for (const auto& f : window.editor()->document()->findBlockByNumber(block).layout()->formats())
      out.emplace_back(f.start, f.start + f.length);
    return out;
  };
  // Blocks count from 0 over the decoded lines of kResult; matching ignores case, and 検索 takes two
  // QChars, 7 to 9.
  EXPECT_EQ(highlights(9), (std::vector<std::pair<int, int>>{{0, 6}, {7, 9}}));  // "zaurus 検索"
  EXPECT_EQ(highlights(13), (std::vector<std::pair<int, int>>{{0, 8}}));         // "Libretto"
  // Block 3 is the list entry of post 00100, which holds none of the words.
  EXPECT_TRUE(highlights(3).empty());

  // The same file with a byte that is no character opens in the display.
  const std::string broken = kResult + "\xFF\r\n";
  writeFile(path, broken);
  ASSERT_TRUE(window.openFile(QString::fromStdString(path), hints));
  ASSERT_TRUE(window.isDisplayMode());
  EXPECT_FALSE(window.isWindowModified());  // nothing to save, nothing to ask on close
  LargeTextView* view = window.display();
  EXPECT_EQ(view->cursorOffset(), at);
  EXPECT_EQ(view->rowText(at), QStringLiteral("00101/01240 VEL00101 B"));
  EXPECT_TRUE(window.positionNote().endsWith(QStringLiteral("発言 00101")));
  const auto zaurus = static_cast<std::int64_t>(broken.find("zaurus"));
  // highlightedIn gives character ranges within the row starting at that byte offset, the same
  // ranges the editor gave for block 9.
  EXPECT_EQ(view->highlightedIn(zaurus), (std::vector<std::pair<int, int>>{{0, 6}, {7, 9}}));
}

TEST_F(NotepadWindowTest, AChangeOnDiskIsOfferedAsAReloadAndNoEditIsLostWithoutAQuestion) {
  const std::string path = dir + "/LOGVEN$$.TXT";
  writeFile(path, "first\r\n");
  ASSERT_TRUE(window.openFile(QString::fromStdString(path), {{"FIRST"}, std::nullopt}));
  window.show();
  QTextBlock block = window.editor()->document()->firstBlock();
  // Only "first" matches the hint FIRST, so the one block has one format range.
  EXPECT_EQ(block.layout()->formats().size(), 1);
  // A search replaces the file: a new file renamed over the old one.
  writeFile(dir + "/new.tmp", "second, not first\r\n");
  // The rename puts a different file at the same path; the change bar appears once the window
  // notices.
  ASSERT_EQ(std::rename((dir + "/new.tmp").c_str(), path.c_str()), 0);
  waitFor([this] { return window.changeBar()->isVisible(); });
  ASSERT_TRUE(window.changeBar()->isVisible());
  ASSERT_TRUE(window.reload());
  EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("second, not first\n"));
  EXPECT_FALSE(window.changeBar()->isVisible());
  // The words were the old file's: the new one shows none.
  block = window.editor()->document()->firstBlock();
  // The new text still contains "first" yet gets no highlight: reloading drops the hint words
  // along with the old file.
  EXPECT_TRUE(block.layout()->formats().isEmpty());

  // With edits: the reload and the save both ask; answered no, the edits and the file stay.
  QStringList questions;
  // The sink records each question and answers it with no.
  window.setQuestionSink([&questions](const QString& text) {
    questions << text;
    return false;
  });
  window.editor()->appendPlainText(QStringLiteral("mine"));
  writeFile(path, "third\r\n");
  // checkDisk is called directly so the test need not wait for the window to notice the write.
  window.checkDisk();
  EXPECT_TRUE(window.changeBar()->isVisible());
  EXPECT_FALSE(window.reload());
  EXPECT_FALSE(window.save());
  // Reload asks first, save second; after each no the call returns false, the edit stays in the
  // editor and the file on disk is untouched.
  ASSERT_EQ(questions.size(), 2);
  EXPECT_TRUE(questions[0].contains(QStringLiteral("編集中の内容は失われます")));
  EXPECT_TRUE(questions[1].contains(QStringLiteral("ほかのプログラムによって変更されています")));
  EXPECT_TRUE(window.editor()->toPlainText().contains(QStringLiteral("mine")));
  EXPECT_EQ(readFile(path), "third\r\n");
}

TEST_F(NotepadWindowTest, TheDisplaysFindRunsInTheBackgroundAndSelectsTheMatch) {
  const std::string path = dir + "/LOGVEN$$.TXT";
  // The trailing byte forces display mode, where the find runs in the background.
  writeFile(path, kResult + "\xFF");
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  ASSERT_TRUE(window.isDisplayMode());
  // True here only means the find started; the test waits for findRunning to drop before checking
  // the selection.
  ASSERT_TRUE(window.findNext(QStringLiteral("LIBRETTO"), {}));
  waitFor([this] { return !window.findRunning(); });
  const auto libretto = static_cast<std::int64_t>(kResult.find("Libretto"));
  EXPECT_EQ(window.display()->anchorOffset(), libretto);
  // The match is selected from its start, the anchor, to its end eight bytes later.
  EXPECT_EQ(window.display()->cursorOffset(), libretto + 8);
  // The line number comes once the index has counted that far.
  waitFor([this] { return window.positionNote().startsWith(QStringLiteral("行 14、")); });
  EXPECT_TRUE(window.positionNote().startsWith(QStringLiteral("行 14、列 9")));

  // Searching backward from Libretto reaches 検索 earlier, in post 00100.
  ASSERT_TRUE(window.findNext(QStringLiteral("検索"), {false, true, false, false}));  // backward, no wrap
  waitFor([this] { return !window.findRunning(); });
  EXPECT_EQ(window.display()->anchorOffset(), static_cast<std::int64_t>(kResult.find("\x8C\x9F\x8D\xF5")));

  // Again true only means the find started; the not-found message arrives when it finishes.
  EXPECT_TRUE(window.findNext(QStringLiteral("ＢＭ"), {}));
  waitFor([this] { return !window.findRunning(); });
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.front(), QStringLiteral("「ＢＭ」が見つかりません。"));
}

TEST_F(NotepadWindowTest, EscInTheFindBoxStopsTheFindItStarted) {
  const std::string path = dir + "/BIG.TXT";
  // Long enough that the find is still reading when Esc comes; no match in it.
  writeFile(path, std::string(48 * 1024 * 1024, 'a') + "\xFF");
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  ASSERT_TRUE(window.isDisplayMode());
  window.show();
  FindDialog* box = window.showFindDialog();
  ASSERT_TRUE(window.findNext(QStringLiteral("zzz"), {}));
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Esc closes the box and cancels its find, which then reports in the status note rather than as
  // a message.
  QApplication::sendEvent(box, &esc);
  EXPECT_FALSE(box->isVisible());
  waitFor([this] { return !window.findRunning(); });
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();  // no "見つかりません"
  EXPECT_EQ(window.statusNote(), QStringLiteral("検索を中止しました。"));
}

TEST_F(NotepadWindowTest, EveryStatusTextCanBeReadAtTheDefaultWidth) {
  const std::string path = dir + "/BIG.TXT";
  std::string bytes;
  while (bytes.size() < 3 * NotepadWindow::kEditableLimit) bytes += "0123456789abcdefghijklmnopqrstuvwxyz\r\n";
  writeFile(path, bytes);
  window.resize(800, 560);
  window.show();
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  // Leaves a pending go-to-line whose note shares the status bar with the others.
  window.goToLine(29000000);  // not counted yet, or past the end
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(window.display(), &key);  // the longest note: why nothing can be typed
  QApplication::processEvents();
  QApplication::processEvents();
  const QString note = window.statusNote();
  ASSERT_FALSE(note.isEmpty());
  QList<QWidget*> fields;
  // Collects visible labels and buttons placed directly in the status bar or named "Note".
  for (QWidget* w : window.findChildren<QWidget*>())
    if (w->isVisible() && (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w)) &&
        (w->parentWidget() == window.statusBar() || w->objectName() == QStringLiteral("Note")))
      fields << w;
  ASSERT_GE(fields.size(), 3);
  for (QWidget* w : fields) {
    auto* label = qobject_cast<QLabel*>(w);
    const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
    // Each field must end inside the window, show its full text (height for wrapped labels, width
    // for the rest) and overlap no other field.
    EXPECT_LE(r.right(), window.width()) << label->text().toStdString();
    if (label && label->wordWrap()) {
      EXPECT_GE(w->height(), label->heightForWidth(w->width())) << label->text().toStdString();
    } else {
      EXPECT_GE(w->width(), w->sizeHint().width()) << (label ? label->text().toStdString() : "button");
    }
    for (QWidget* other : fields) {
      if (other == w) continue;
      const QRect o(other->mapTo(&window, QPoint(0, 0)), other->size());
      EXPECT_FALSE(r.intersects(o)) << (label ? label->text().toStdString() : "button");
    }
  }
}

TEST_F(NotepadWindowTest, ALaterStartForTheSameFileMovesThisDisplayToItsPost) {
  const std::string path = dir + "/LOGVEN$$.TXT";
  writeFile(path, kResult + "\xFF");  // shown in the display
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  ASSERT_TRUE(window.isDisplayMode());
  const auto at = static_cast<std::int64_t>(kResult.find("00101/01240 VEL00101 B\r\n("));
  // The later start runs beside this one: its request is answered while this thread serves events.
  std::atomic<int> taken{-1};
  // The call waits for the running window's answer, which needs this thread's event loop, so it
  // runs on a second thread while waitFor pumps events here.
  std::thread later([&] {
    // The "/./" spelling still names the same file, so the request reaches this window with its
    // offset.
    taken = logven::notepad::passToRunningDisplay(dir + "/./LOGVEN$$.TXT", {{"LIBRETTO"}, at}) ? 1 : 0;
  });
  waitFor([&] { return taken >= 0; });
  later.join();
  EXPECT_EQ(taken, 1);
  QApplication::processEvents();
  EXPECT_EQ(window.display()->cursorOffset(), at);
  EXPECT_TRUE(window.isVisible());
  // Another file has no display yet: the later start opens its own.
  writeFile(dir + "/OTHER.TXT", "x\r\n");
  // No window holds OTHER.TXT, so the call returns false.
  EXPECT_FALSE(logven::notepad::passToRunningDisplay(dir + "/OTHER.TXT", {}));
}

TEST_F(NotepadWindowTest, TheListOfMatchingLinesFillsAndAClickGoesToTheLine) {
  const std::string path = dir + "/LOGVEN$$.TXT";
  writeFile(path, kResult + "\xFF");  // the display
  ASSERT_TRUE(window.openFile(QString::fromStdString(path), {{"LIBRETTO", "VEL00101"}, std::nullopt}));
  window.show();
  window.showFilter(true);
  waitFor([this] { return window.filterDone(); });
  QApplication::processEvents();
  FilterModel* model = window.filterPane()->model();
  // Three lines hold a word: the list entry and the post header of 00101 (VEL00101), and Libretto.
  ASSERT_EQ(model->hits().size(), 3u);
  // Hit lines count from 0, while the list shows them from 1, right-aligned: block 13 appears as
  // "14".
  EXPECT_EQ(model->hits()[0].line, 4);  // "00101/01240 VEL00101 B" in the list
  EXPECT_EQ(model->data(model->index(2), Qt::DisplayRole).toString(), QStringLiteral("      14: Libretto"));
  // Emitting lineChosen stands in for a click on the third hit and moves the display to the start
  // of that line.
  emit window.filterPane()->lineChosen(model->hits()[2]);
  EXPECT_EQ(window.display()->cursorOffset(), static_cast<std::int64_t>(kResult.find("Libretto")));

  // Words typed in the list's box take the place of the search's.
  window.filterPane()->wordEdit()->setText(QStringLiteral("zaurus"));
  // The typed word replaces the hint words, leaving one hit, "zaurus" in block 9.
  emit window.filterPane()->wordsChanged(QStringLiteral("zaurus"));
  waitFor([this] { return window.filterDone(); });
  QApplication::processEvents();
  ASSERT_EQ(model->hits().size(), 1u);
  EXPECT_EQ(model->hits()[0].line, 9);
}

TEST_F(NotepadWindowTest, AGrowingFileIsFollowedToItsEnd) {
  const std::string path = dir + "/capture.log";
  std::string bytes;
  while (bytes.size() < 2 * NotepadWindow::kEditableLimit) bytes += "0123456789abcdefghijklmnopqrstuvwxyz\r\n";
  writeFile(path, bytes);
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  ASSERT_TRUE(window.isDisplayMode());
  window.show();
  // Follow keeps the cursor at the end as the file grows; the filter looks for "another", which is
  // not in the file yet.
  window.follow(true);
  window.showFilter(true);
  window.filterPane()->wordEdit()->setText(QStringLiteral("another"));
  emit window.filterPane()->wordsChanged(QStringLiteral("another"));
  waitFor([this] { return window.display()->indexProgress().done && window.filterDone(); });
  const FilterModel* model = window.filterPane()->model();
  EXPECT_TRUE(model->hits().empty());
  const std::int64_t lines = window.display()->indexProgress().lines;
  {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    // Appends 25 bytes in two lines: "a new line\r\n" is 12 bytes and "and another\r\n" is 13.
    std::fputs("a new line\r\nand another\r\n", f);
    std::fclose(f);
  }
  window.checkDisk();
  // A pure append is not offered as a reload; the index just counts on from the old end.
  EXPECT_FALSE(window.changeBar()->isVisible());  // no change to reload: only more lines
  waitFor([&] { return window.display()->indexProgress().done; });
  // Two more line ends give two more lines, and follow keeps the cursor at the new end, 25 bytes
  // past the old one.
  EXPECT_EQ(window.display()->indexProgress().lines, lines + 2);
  EXPECT_EQ(window.display()->cursorOffset(), static_cast<std::int64_t>(bytes.size()) + 25);
  const std::vector<std::int64_t> rows = window.display()->visibleRowStarts();
  ASSERT_GE(rows.size(), 3u);
  // The last visible row is the empty one after the final line end, so "and another" is the row
  // before it.
  EXPECT_EQ(window.display()->rowText(rows[rows.size() - 2]), QStringLiteral("and another"));
  // The list of lines holding a word takes the new lines too.
  waitFor([model] { return !model->hits().empty(); });
  ASSERT_EQ(model->hits().size(), 1u);
  // The old count included the empty last line, so as a 0-based number it points at "and another";
  // its start is 12 bytes past the old end.
  EXPECT_EQ(model->hits()[0].line, lines);  // the index counted the empty line after the old end
  EXPECT_EQ(model->hits()[0].start, static_cast<std::int64_t>(bytes.size()) + 12);
}
