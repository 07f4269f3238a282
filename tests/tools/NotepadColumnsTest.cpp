// Text on a grid of columns in the display and the editor alike: a double-byte character takes two
// columns, a single byte one, a tab goes on to the next multiple of 8.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "CellGrid.h"
#include "LargeTextView.h"
#include "NotepadWindow.h"
#include "TempHome.h"
#include "ViewColors.h"
#include "shiftjis/ShiftJisQString.h"

using namespace logven::notepad;
using logven::testing::makeTempDir;
using logven::testing::writeFile;

namespace {

std::string sjis(const QString& text) {
  return logven::shiftjis::EncodeShiftJis(text).bytes;
}

// Double-byte characters that fonts draw narrow (Greek, Cyrillic, punctuation, symbols), the wide
// ones (kanji, kana, full-width letters, box lines, circled digits, an IBM extension) and single
// bytes (ASCII, half-width kana).
const QString kDouble = QStringLiteral("ΑαДд“”‘’、。・ー～…‥＼￥｜〃★■◆→×÷°§¶〒△▽↑∞◎漢かカＡ　─┼①髙");
const QString kSingle = QStringLiteral("A~\\ｱｶ");

// The x of every character of a line and of its end, from the display and from the editor.
struct Positions {
  std::vector<qreal> view;
  std::vector<qreal> editor;
  qreal cell = 0;
};

Positions positionsOf(const QString& line) {
  Positions out;
  LargeTextView view;
  view.setFont(textFont());
  view.resize(800, 400);
  const std::string bytes = sjis(line);
  view.setText(std::make_shared<MemorySource>(bytes), CharSet::ShiftJis);
  out.cell = view.cellWidth();
  std::int64_t at = 0;
  for (qsizetype i = 0; i <= line.size(); ++i) {
    out.view.push_back(view.xAt(at));
    if (i < line.size()) at += static_cast<std::int64_t>(sjis(line.mid(i, 1)).size());
  }

  const std::string dir = makeTempDir("columns");
  writeFile(dir + "/A.TXT", bytes);
  NotepadWindow window;
  window.setMessageSink([](const QString&) {});
  EXPECT_TRUE(window.openFile(QString::fromStdString(dir + "/A.TXT")));
  EXPECT_FALSE(window.isDisplayMode());
  window.show();
  QApplication::processEvents();
  const QTextBlock block = window.editor()->document()->firstBlock();
  const QTextLine textLine = block.layout()->lineAt(0);
  // From the line's left end (the document has a margin).
  const qreal left = textLine.cursorToX(0);
  for (qsizetype i = 0; i <= line.size(); ++i) out.editor.push_back(textLine.cursorToX(static_cast<int>(i)) - left);
  return out;
}

TEST(Columns, EveryDoubleByteCharacterTakesTwoColumnsAndEverySingleByteOne) {
  const QString line = kDouble + kSingle;
  const Positions p = positionsOf(line);
  ASSERT_GT(p.cell, 0);
  qreal expected = 0;
  for (qsizetype i = 0; i <= line.size(); ++i) {
    EXPECT_NEAR(p.view[static_cast<std::size_t>(i)], expected, 0.5)
        << "display, before " << line.mid(i, 1).toStdString();
    EXPECT_NEAR(p.editor[static_cast<std::size_t>(i)], expected, 0.5)
        << "editor, before " << line.mid(i, 1).toStdString();
    if (i < line.size()) expected += (i < kDouble.size() ? 2 : 1) * p.cell;
  }
}

TEST(Columns, TabsStopEveryEightColumnsInBoth) {
  // The character after each tab begins at column 8, 16 and 24.
  const QString line = QStringLiteral("a\tb漢字\tcdefgh\tx");
  const Positions p = positionsOf(line);
  EXPECT_NEAR(p.view[2], 8 * p.cell, 0.5);
  EXPECT_NEAR(p.editor[2], 8 * p.cell, 0.5);
  EXPECT_NEAR(p.view[6], 16 * p.cell, 0.5);
  EXPECT_NEAR(p.editor[6], 16 * p.cell, 0.5);
  EXPECT_NEAR(p.view[13], 24 * p.cell, 0.5);
  EXPECT_NEAR(p.editor[13], 24 * p.cell, 0.5);
}

TEST(Columns, TheStatusColumnCountsColumns) {
  const std::string dir = makeTempDir("statuscol");
  writeFile(dir + "/A.TXT", sjis(QStringLiteral("漢Д\tx\r\n")));
  NotepadWindow window;
  ASSERT_TRUE(window.openFile(QString::fromStdString(dir + "/A.TXT")));
  QTextCursor cursor = window.editor()->textCursor();
  cursor.setPosition(2);  // after 漢Д: column 5
  window.editor()->setTextCursor(cursor);
  EXPECT_TRUE(window.positionNote().startsWith(QStringLiteral("行 1、列 5"))) << window.positionNote().toStdString();
  cursor.setPosition(3);  // after the tab: column 9
  window.editor()->setTextCursor(cursor);
  EXPECT_TRUE(window.positionNote().startsWith(QStringLiteral("行 1、列 9"))) << window.positionNote().toStdString();
}

// The editor draws a control byte as the letter of its caret notation on the mark's background, as the
// display does, never as the box of a missing glyph (which looks the same for every byte).
TEST(Columns, TheEditorShowsControlBytesAsTheirCaretLetters) {
  const std::string dir = makeTempDir("controls");
  writeFile(dir + "/A.TXT", std::string("a\0b\x7F\x1B\r\n", 7));
  NotepadWindow window;
  window.setMessageSink([](const QString&) {});
  ASSERT_TRUE(window.openFile(QString::fromStdString(dir + "/A.TXT")));
  ASSERT_FALSE(window.isDisplayMode());
  window.resize(600, 300);
  window.show();
  QApplication::processEvents();
  QPlainTextEdit* editor = window.editor();
  editor->moveCursor(QTextCursor::End);  // the caret away from the cells looked at
  QApplication::processEvents();
  const QImage shot = editor->viewport()->grab().toImage();
  auto cellImage = [&](int i) {
    QTextCursor at(editor->document());
    at.setPosition(i);
    const QRect here = editor->cursorRect(at);
    at.setPosition(i + 1);
    const QRect next = editor->cursorRect(at);
    return shot.copy(QRect(here.left() + 1, here.top() + 1, next.left() - here.left() - 2, here.height() - 2));
  };
  auto count = [](const QImage& image, auto&& test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
  };
  const QImage nul = cellImage(1), del = cellImage(3), esc = cellImage(4);
  for (const QImage& cell : {nul, del, esc}) {
    ASSERT_FALSE(cell.isNull());
    const int pixels = cell.width() * cell.height();
    EXPECT_GT(count(cell, [](const QColor& c) { return c == controlBackground(); }), pixels / 3);
    EXPECT_GT(count(cell, [](const QColor& c) { return c.lightness() > controlBackground().lightness() + 40; }), 0);
  }
  EXPECT_NE(nul, del);
  EXPECT_NE(del, esc);
}

}  // namespace
