// The text display while its line index is still growing: the first screen, the end of the text,
// going to a line and the scroll bar, on a text whose reading is slowed down.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <chrono>
#include <thread>

#include "LargeTextView.h"

using namespace logven::notepad;

namespace {

// Large reads (the index's) take a while; the small reads of the screen do not.
class SlowSource : public ByteSource {
 public:
  explicit SlowSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::int64_t size() const override { return memory_.size(); }
  std::size_t read(std::int64_t offset, char* out, std::size_t n) const override {
    if (n >= 1024 * 1024) std::this_thread::sleep_for(std::chrono::milliseconds(60));
    return memory_.read(offset, out, n);
  }

 private:
  std::string bytes_;
  MemorySource memory_{bytes_};
};

// Lines "line 0" ... of about 40 MiB: the index needs ten slow reads.
std::string numberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + std::string(40, '.') + "\r\n";
  return text;
}

void waitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

class ViewWhileIndexing : public ::testing::Test {
 protected:
  ViewWhileIndexing() {
    view.resize(640, 400);
    view.show();
    view.setText(std::make_shared<SlowSource>(text), CharSet::ShiftJis);
  }
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&view, &event);
  }
  static constexpr int kLines = 800000;
  const std::string text = numberedLines(kLines);
  LargeTextView view;
};

TEST_F(ViewWhileIndexing, ShowsTheStartAndTheEndBeforeTheIndexIsDone) {
  EXPECT_FALSE(view.indexProgress().done);
  EXPECT_EQ(view.rowText(view.visibleRowStarts().front()), QStringLiteral("line 0") + QString(40, u'.'));

  press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_FALSE(view.indexProgress().done);
  EXPECT_EQ(view.cursorOffset(), static_cast<std::int64_t>(text.size()));
  const std::vector<std::int64_t> shown = view.visibleRowStarts();
  EXPECT_EQ(shown.back(), static_cast<std::int64_t>(text.size()));  // the empty row after the last line end
  EXPECT_EQ(view.rowText(shown[shown.size() - 2]), QStringLiteral("line 799999") + QString(40, u'.'));
  EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());

  press(Qt::Key_PageUp);
  EXPECT_LT(view.topOffset(), shown.front());
  waitUntil([this] { return view.indexProgress().done; });
  EXPECT_EQ(view.indexProgress().lines, kLines + 1);
  EXPECT_EQ(view.cursorLine(), kLines - static_cast<std::int64_t>(shown.size()) + 1);
}

TEST_F(ViewWhileIndexing, GoesToALineAsSoonAsTheIndexReachesIt) {
  ASSERT_FALSE(view.goToLine(700000));
  EXPECT_TRUE(view.goToLinePending());
  waitUntil([this] { return !view.goToLinePending(); });
  EXPECT_EQ(view.cursorLine(), 700000);
  EXPECT_EQ(view.rowText(view.cursorOffset()).left(12), QStringLiteral("line 700000."));
  // A line past the end waits for the index, and is given up once the index knows the end.
  std::int64_t missing = -1;
  QObject::connect(&view, &LargeTextView::pendingLineMissing, [&missing](std::int64_t line) { missing = line; });
  EXPECT_FALSE(view.goToLine(kLines + 5));
  waitUntil([this] { return !view.goToLinePending(); });
  EXPECT_TRUE(view.indexProgress().done);
  EXPECT_EQ(missing, kLines + 5);
  EXPECT_EQ(view.cursorLine(), 700000);
}

TEST(TextView, HighlightsEveryKeywordWhereItShowsAndMarksWhatIsNoCharacter) {
  LargeTextView view;
  view.resize(640, 400);
  view.show();
  // "ソ" and "パ" end in '\' and 'p': neither starts a match.
  view.setText(std::make_shared<MemorySource>(std::string("Zaurus \x83\x5C\\ \x83p pa \x82 libretto\r\n")),
               CharSet::ShiftJis);
  view.setKeywords({"ZAURUS", "\\", "P", "LIBRETTO"});
  EXPECT_EQ(view.rowText(0), QStringLiteral("Zaurus ソ\\ パ pa \uFFFD libretto"));
  EXPECT_EQ(view.highlightedIn(0), (std::vector<std::pair<int, int>>{{0, 6}, {8, 9}, {12, 13}, {17, 25}}));
}

}  // namespace

namespace {

TEST(TextView, ColumnsCountTheColumnsOfTheWholeLineAcrossItsRows) {
  // A line of 15,000 bytes ("あb" is three bytes, three columns), cut into rows.
  std::string text = "x\r\n";
  for (int i = 0; i < 5000; ++i)
    text +=
        "\x82\xA0"
        "b";
  text += "\r\nz";
  LargeTextView view;
  view.resize(640, 400);
  view.show();
  view.setText(std::make_shared<MemorySource>(text), CharSet::ShiftJis);
  // A double-byte character takes two columns, a single byte one: the bytes from the line start.
  auto charsFromLineStart = [](std::int64_t offset) { return offset - 3; };
  view.showAtTop(3 + 3 * 2000 + 2);  // the "b" of the 2001st pair, in the second row
  EXPECT_EQ(view.cursorColumn(), charsFromLineStart(view.cursorOffset()));
  for (const int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_End, Qt::Key_Down}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
    if (view.cursorOffset() < 3 + 15000) {
      EXPECT_EQ(view.cursorColumn(), charsFromLineStart(view.cursorOffset())) << "after key " << key;
    }
  }
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(&view, &down);
  EXPECT_EQ(view.cursorOffset(), static_cast<std::int64_t>(text.size()));  // after "z" on the next line
  EXPECT_EQ(view.cursorColumn(), 1);
}

}  // namespace
