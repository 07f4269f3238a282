#pragma once
// The read-only text display for files of any size. It paints the rows it shows straight from the
// file (a few kilobytes per screen), so the first screen needs no reading of the rest; the line
// index fills in behind it and the scroll bar and line numbers follow as it grows. Places in the text
// are byte offsets throughout: the cursor, the selection, the top row.
#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GridPainter.h"
#include "LineIndex.h"
#include "RowDecoder.h"
#include "RowGrid.h"
#include "TextMatcher.h"

namespace logven::notepad {

class LargeTextView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit LargeTextView(QWidget* parent = nullptr);
  ~LargeTextView() override;

  // Shows text from its start; the line index starts in the background.
  void setText(std::shared_ptr<const ByteSource> text, CharSet chars);
  const ByteSource* text() const { return text_.get(); }
  // The text for other threads (the window's reads go through a cache of its own).
  std::shared_ptr<const ByteSource> textSource() const { return source_; }
  CharSet chars() const { return chars_; }
  // The text got longer at its end (the file grew): shows and counts the new part.
  void textGrew();
  // The cursor at the end of the text, the last rows on the screen.
  void showEnd();
  // Words (bytes in the text's encoding) highlighted wherever they show.
  void setKeywords(const std::vector<std::string>& words);
  void setWrap(bool wrap);
  bool wrap() const { return wrap_; }
  // Line numbers in the gutter on the left.
  void setLineNumbers(bool on);
  bool lineNumbers() const { return lineNumbers_; }
  // Whether the row that begins at rowStart goes on with a line that was cut (marked in the gutter).
  bool continues(std::int64_t rowStart) const;

  LineIndex::Progress indexProgress() const;

  std::int64_t cursorOffset() const { return cursor_; }
  std::int64_t anchorOffset() const { return anchor_; }
  std::int64_t topOffset() const { return top_; }
  // The rows on the screen, top to bottom, by their start.
  std::vector<std::int64_t> visibleRowStarts() const;
  // What the row that begins at rowStart shows, and which of its characters [first, end) carry
  // the keyword highlight.
  QString rowText(std::int64_t rowStart) const;
  std::vector<std::pair<int, int>> highlightedIn(std::int64_t rowStart) const;

  // Where the character at offset begins in its row, in pixels from the row's left end.
  qreal xAt(std::int64_t offset) const;
  // The width of one column, and the height of a row.
  qreal cellWidth() const { return gridPainter().cell(); }
  int lineHeight() const;

  // Puts the cursor at offset, with its row at the top of the screen.
  void showAtTop(std::int64_t offset);
  // Selects [from, to) and brings it to the middle of the screen unless it shows already.
  void selectRange(std::int64_t from, std::int64_t to);
  // The first row of line number line (from 0); false while the index has not reached it (the
  // view then goes there as soon as it has) or when the text has fewer lines.
  bool goToLine(std::int64_t line);
  bool goToLinePending() const { return pendingLine_ >= 0; }

  // Line (from 0) and column (from 0: a double-byte character takes two, a tab goes on to its stop)
  // of the cursor; no line while not indexed.
  std::optional<std::int64_t> cursorLine() const;
  std::int64_t cursorColumn() const;
  // The selected text with line ends as "\n"; empty and a message when it is too large to copy.
  QString selectedText(QString* refusal = nullptr) const;
  // Copies the selection; gives the reason when it would not (empty when it did).
  QString copy();
  void selectAll();

 signals:
  void cursorMoved();
  void indexProgressed();
  // A key that would change the text was pressed.
  void editAttempted();
  // A line asked for before the index reached it turned out to lie past the end.
  void pendingLineMissing(std::int64_t line);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct RowView {
    Row row;
    DecodedRow decoded;
    RowGrid grid;
    std::vector<std::pair<int, int>> keywords;  // characters [first, end) that hold a keyword
    qreal height = 0;
    bool continues = false;  // the row goes on with a line cut because it is long
  };
  // Shared: a caller keeps its row while later calls may empty the cache.
  std::shared_ptr<const RowView> rowView(std::int64_t start) const;
  Row rowOf(std::int64_t start) const { return rowAt(*text_, chars_, start); }
  std::int64_t rowStartOf(std::int64_t offset) const;
  std::int64_t previousRow(std::int64_t start) const;
  qreal rowHeight(std::int64_t start) const;
  bool rowFullyVisible(std::int64_t rowStart) const;
  std::int64_t lastRowStart() const;
  // The highest top that still fills the screen.
  std::int64_t maxTop() const;
  // The first row shown when the row at rowStart is the last one that fits on the screen.
  std::int64_t topEndingAt(std::int64_t rowStart) const;
  void setTop(std::int64_t start);
  void scrollRows(std::int64_t rows);
  void ensureCursorVisible();
  void centerOn(std::int64_t rowStart);
  void moveCursor(std::int64_t offset, bool keepAnchor, bool keepX = false);
  std::int64_t offsetAt(const QPoint& point) const;
  // Cursor x within its row, for moves up and down.
  qreal cursorX() const;
  std::int64_t offsetInRowAtX(std::int64_t start, qreal x, int visualLine) const;
  int visualLineOf(const RowView& view, std::int64_t offset) const;
  void verticalMove(int rows, bool keepAnchor);
  void syncScrollBars();
  void repaintSoon();
  void pollIndex();
  void clearLayouts();
  int pageRows() const;
  int gutterWidth() const;
  int textLeft() const;
  const GridPainter& gridPainter() const;
  // The columns of the character at UTF-16 unit i of a row.
  int columnsAt(const DecodedRow& row, qsizetype i) const;

  std::shared_ptr<const ByteSource> source_;
  std::shared_ptr<const CachedSource> text_;
  CharSet chars_ = CharSet::ShiftJis;
  std::unique_ptr<LineIndex> index_;
  std::unique_ptr<TextMatcher> keywords_;
  bool wrap_ = false;
  bool lineNumbers_ = false;
  std::int64_t top_ = 0;
  std::int64_t cursor_ = 0;
  std::int64_t anchor_ = 0;
  qreal desiredX_ = -1;  // kept across moves up and down
  std::int64_t pendingLine_ = -1;
  bool growthPending_ = false;  // the text grew while the index was still counting
  mutable QHash<std::int64_t, std::shared_ptr<RowView>> layouts_;
  mutable qreal widest_ = 0;
  struct ColumnMemo {
    std::int64_t rowStart = -1;
    std::int64_t columnBefore = 0;  // the column where that row begins in its line
  };
  mutable ColumnMemo columnMemo_;
  mutable std::unique_ptr<GridPainter> gridPainter_;
  QImage canvas_;  // the screen is put together here, then shown at once
  mutable std::optional<std::int64_t> maxTop_;
  bool syncing_ = false;
  bool cursorShown_ = true;
  QTimer blink_;
  QTimer indexTimer_;
  QTimer frame_;
};

}  // namespace logven::notepad
