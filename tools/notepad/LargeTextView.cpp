/*
 * A read-only, scrolling view of a byte text in Shift-JIS or UTF-8 that can be far larger than
 * memory wants to decode at once; cursor, anchor and top of screen are byte offsets. Rows are
 * found on demand from the bytes and laid out lazily into RowViews, which are cached until the
 * layout depends on something that changed (wrap, width, font, keywords, growth). A LineIndex
 * counts lines in the background and is polled every 100 ms; until it has finished, the scroll
 * bars and the gutter width are estimated from its average bytes per row. Each paint colours every
 * character by look, draws the visible rows through GridPainter onto a reused canvas, and copies
 * that canvas to the screen in bands. Keys that would edit only emit editAttempted.
 */
#include "LargeTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QWheelEvent>
#include <algorithm>
#include <climits>

#include "CellGrid.h"
#include "ViewColors.h"
#include "shiftjis/LeadBytes.h"
#include "shiftjis/LineEnds.h"
#include "shiftjis/Utf8Char.h"

namespace logven::notepad {
namespace {

constexpr int kMargin = 4;  // between the gutter and the text, and after the text
// Bytes per row assumed by the scroll bar estimates until the index has counted more than one row.
constexpr std::int64_t kAverageRowGuess = 80;
// Selections longer than 16 MiB of bytes are refused by selectedText with a message instead of
// being decoded.
constexpr std::int64_t kCopyLimit = 16 * 1024 * 1024;
// Once layouts_ holds more than this many rows, rowView drops all of them before adding the next
// one; there is no least-recently-used order.
constexpr int kLayoutCacheRows = 600;

// QScrollBar ranges are int: negative estimates become 0, and anything past INT_MAX is cut to
// INT_MAX.
int clampInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX));
}

// The string shrinks to what was actually read, so a range running past the end of the text gives
// a shorter result, and an empty or reversed range gives an empty one.
std::string readBytes(const ByteSource& text, std::int64_t from, std::int64_t to) {
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(0, to - from)), '\0');
  bytes.resize(text.read(from, bytes.data(), bytes.size()));
  return bytes;
}

// The column after the bytes [from, to) of a line, from being a character start at column `column`.
std::int64_t columnAfterBytes(const ByteSource& text, CharSet chars, std::int64_t from, std::int64_t to,
                              std::int64_t column) {
  // Reads in 64 KiB chunks, so the cost depends on the byte distance, not on how much of the text
  // is held.
  std::string buffer(64 * 1024, '\0');
  for (std::int64_t pos = from; pos < to;) {
    const std::size_t got =
        text.read(pos, buffer.data(), static_cast<std::size_t>(std::min<std::int64_t>(to - pos, buffer.size())));
    if (got == 0) break;
    std::size_t i = 0;
    while (i < got) {
      const auto b = static_cast<unsigned char>(buffer[i]);
      if (b == '\t') {
        // Rounds up to the next tab stop: if kTabColumns were 8, column 5 would go to 8 and column
        // 8 to 16.
        column = (column / kTabColumns + 1) * kTabColumns;
        ++i;
      } else if (chars == CharSet::ShiftJis) {
        // When a lead byte is the chunk's last byte, i ends one past got; pos advances by i below,
        // so the next read starts after the trail byte and that byte is not counted twice.
        const std::size_t n = text::CharLength(buffer[i]);  // may step one past the buffer: carried below
        column += static_cast<std::int64_t>(n);
        i += n;
      } else {
        char32_t c = 0;
        const std::size_t n = text::Utf8CharAt(std::string_view(buffer.data(), got), i, c);
        // A sequence that breaks within the chunk's last three bytes, while more text follows, is
        // left unconsumed and read again from its start with the next chunk; anywhere else a byte
        // that starts no valid character counts as one column.
        if (n == 0 && got - i < 4 && pos + static_cast<std::int64_t>(got) < to) break;  // cut by the buffer
        column += n == 0 ? 1 : columnsOf(c);
        i += n == 0 ? 1 : n;
      }
    }
    // i counts only the bytes consumed, which can be fewer than got when the chunk ended inside a
    // UTF-8 sequence.
    pos += static_cast<std::int64_t>(i);
  }
  return column;
}

// How a character is drawn; later kinds are painted over earlier ones (a selection over everything).
enum Look : std::uint8_t { kPlain, kKeyword, kMark, kControl, kSelected, kGutter };

// Fills character indices [from, to) with the look; a later call overwrites an earlier one, so the
// order of the calls in paintEvent sets which look wins, and a range with to below from paints
// nothing.
void paintLook(std::vector<std::uint8_t>& lookOf, const std::vector<std::pair<int, int>>& ranges, Look look) {
  for (const auto& [from, to] : ranges)
    std::fill(lookOf.begin() + from, lookOf.begin() + std::max(from, to), static_cast<std::uint8_t>(look));
}

}  // namespace

LargeTextView::LargeTextView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("LargeTextView"));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  // Every paint covers the whole viewport with its canvas: no background first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // One flash is an on phase plus an off phase, so each toggle takes half of it; 500 ms is used
  // when the platform reports no flash time.
  blink_.setInterval(QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() / 2 : 500);
  connect(&blink_, &QTimer::timeout, this, [this] {
    cursorShown_ = !cursorShown_;
    viewport()->update();
  });
  // Single shot and not restarted while running: however many changes arrive within 16 ms, they
  // produce one repaint, which also re-enables the scroll bar painting that syncScrollBars turned
  // off.
  frame_.setSingleShot(true);
  frame_.setInterval(16);
  connect(&frame_, &QTimer::timeout, this, [this] {
    verticalScrollBar()->setUpdatesEnabled(true);
    horizontalScrollBar()->setUpdatesEnabled(true);
    viewport()->update();
  });
  indexTimer_.setInterval(100);
  connect(&indexTimer_, &QTimer::timeout, this, &LargeTextView::pollIndex);
  // Starting on an empty text means index_ and text_ are never null for the other methods.
  setText(std::make_shared<MemorySource>(std::string()), CharSet::ShiftJis);
}

LargeTextView::~LargeTextView() = default;

void LargeTextView::setText(std::shared_ptr<const ByteSource> text, CharSet chars) {
  index_.reset();  // stops the old index before its text goes
  source_ = std::move(text);
  // All reads for layout, copying and columns go through this cache over source_; textGrew clears
  // it when the tail of the text changes.
  text_ = std::make_shared<CachedSource>(source_);
  chars_ = chars;
  top_ = cursor_ = anchor_ = 0;
  desiredX_ = -1;
  pendingLine_ = -1;
  growthPending_ = false;
  columnMemo_ = {};
  widest_ = 0;
  // An existing matcher is replaced by an empty one in the new character set, so search words do
  // not carry over to a new text.
  if (keywords_) keywords_ = std::make_unique<TextMatcher>(std::vector<std::string>{}, true, chars_);
  clearLayouts();
  index_ = std::make_unique<LineIndex>(source_, chars_, text_);
  index_->start();
  indexTimer_.start();
  horizontalScrollBar()->setValue(0);
  syncScrollBars();
  viewport()->update();
}

// The tail of the text changed: cached bytes, row layouts, maxTop and the column memo may all
// describe the old end.
void LargeTextView::textGrew() {
  text_->clear();
  clearLayouts();
  columnMemo_ = {};
  // The index goes on once it has ended: waiting for it here would hold the window.
  if (index_->progress().done) {
    index_->extend();
  } else {
    growthPending_ = true;
  }
  indexTimer_.start();
  syncScrollBars();
  viewport()->update();
}

void LargeTextView::showEnd() {
  // Puts the cursor after the last byte with no selection and scrolls so that the last row ends
  // the screen.
  cursor_ = anchor_ = text_->size();
  desiredX_ = -1;
  setTop(maxTop());
  emit cursorMoved();
}

void LargeTextView::setKeywords(const std::vector<std::string>& words) {
  // The matcher is built for the current chars_; layouts are cleared because each RowView stores
  // its keyword spans.
  keywords_ = std::make_unique<TextMatcher>(words, true, chars_);
  clearLayouts();
  viewport()->update();
}

void LargeTextView::setWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  clearLayouts();
  // Row widths differ between the modes, so the widest width is measured again as rows are laid
  // out.
  widest_ = 0;
  horizontalScrollBar()->setValue(0);
  setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  syncScrollBars();
  ensureCursorVisible();
  viewport()->update();
}

LineIndex::Progress LargeTextView::indexProgress() const {
  return index_->progress();
}

void LargeTextView::clearLayouts() {
  layouts_.clear();
  // maxTop_ is derived from row heights, which depend on the layouts, so it is dropped with them.
  maxTop_.reset();
}

int LargeTextView::lineHeight() const {
  return gridPainter().lineHeight();
}

void LargeTextView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // Rebuilt lazily with the new font on the next gridPainter() call; cell and line height
    // change, so widths and layouts are measured again.
    gridPainter_.reset();
    widest_ = 0;
    clearLayouts();
    syncScrollBars();
    viewport()->update();
  }
}

// Walks down from the top adding row heights; a row that starts at the top counts as visible even
// when it is taller than the viewport, so ensureCursorVisible does not move a tall row off the
// screen forever.
bool LargeTextView::rowFullyVisible(std::int64_t rowStart) const {
  if (rowStart < top_) return false;
  qreal y = 0;
  for (std::int64_t start = top_; y < viewport()->height();) {
    const qreal h = rowHeight(start);
    if (start == rowStart) return y + h <= viewport()->height() || y == 0;
    y += h;
    const Row row = rowOf(start);
    // The walk has passed rowStart without meeting it as a row start, or the text ended, so the
    // row is not on screen.
    if (row.last || row.next > rowStart) return false;
    start = row.next;
  }
  return false;
}

std::shared_ptr<const LargeTextView::RowView> LargeTextView::rowView(std::int64_t start) const {
  if (const auto it = layouts_.constFind(start); it != layouts_.constEnd()) return *it;
  // The whole cache goes at once when full; the row being built is then the only entry.
  if (layouts_.size() > kLayoutCacheRows) layouts_.clear();
  auto view = std::make_shared<RowView>();
  view->row = rowOf(start);
  const std::string bytes = readBytes(*text_, view->row.start, view->row.end);
  view->decoded = decodeRow(bytes, chars_);
  if (start > 0) {
    char before = 0;
    text_->read(start - 1, &before, 1);
    // A row whose preceding byte is not a line end is a piece of a long line cut into rows;
    // paintEvent marks it with a hook instead of a line number.
    view->continues = !text::IsLineEnd(before);
  }
  const DecodedRow& d = view->decoded;
  const qreal cell = gridPainter().cell();
  // Columns that fit between the text's left edge and the right margin, at least 1, with 0 meaning
  // no wrapping: a 800-pixel viewport with textLeft 60 and cells of 8 pixels gives (800 - 60 - 4)
  // / 8 = 92.
  const int wrapColumns =
      wrap_ ? std::max(1, static_cast<int>((viewport()->width() - textLeft() - kMargin) / cell)) : 0;
  view->grid = layOutRow(
      d.text, [this, &d](qsizetype i) { return columnsAt(d, i); }, wrapColumns);
  view->height = view->grid.lines() * lineHeight();
  // widest_ only grows while rows are laid out; syncScrollBars turns it into the horizontal range.
  if (!wrap_) widest_ = std::max(widest_, view->grid.column.back() * cell);
  // Keyword matches are found on the row's bytes and turned into character indices through charAt.
  if (keywords_ && !keywords_->empty())
    for (const auto& [from, to] : matchSpans(*keywords_, bytes))
      view->keywords.emplace_back(d.charAt(from), d.charAt(to));

  layouts_.insert(start, view);
  return view;
}

std::int64_t LargeTextView::rowStartOf(std::int64_t offset) const {
  return rowStartContaining(*text_, chars_, offset);
}

std::int64_t LargeTextView::previousRow(std::int64_t start) const {
  return start <= 0 ? 0 : previousRowStart(*text_, chars_, start);
}

qreal LargeTextView::rowHeight(std::int64_t start) const {
  // Without wrapping every row is one line high, so no layout is needed to know its height.
  return wrap_ ? rowView(start)->height : lineHeight();
}

int LargeTextView::pageRows() const {
  return std::max(1, viewport()->height() / lineHeight());
}

std::int64_t LargeTextView::lastRowStart() const {
  return rowStartOf(text_->size());
}

// Walks back from rowStart adding row heights while they still fit; the given row is always
// included, even if it alone is taller than the viewport.
std::int64_t LargeTextView::topEndingAt(std::int64_t rowStart) const {
  std::int64_t start = rowStart;
  qreal filled = rowHeight(start);
  while (start > 0) {
    const std::int64_t before = previousRow(start);
    const qreal h = rowHeight(before);
    if (filled + h > viewport()->height()) break;
    filled += h;
    start = before;
  }
  return start;
}

std::int64_t LargeTextView::maxTop() const {
  // Computed once and kept until clearLayouts or resizeEvent drops it, because it walks back a
  // screenful of rows.
  if (!maxTop_) maxTop_ = topEndingAt(lastRowStart());
  return *maxTop_;
}

void LargeTextView::setTop(std::int64_t start) {
  top_ = std::clamp<std::int64_t>(start, 0, maxTop());
  syncScrollBars();
  repaintSoon();
}

void LargeTextView::repaintSoon() {
  // Keys held down move faster than a screen shows: at most one picture a frame of a 60 Hz screen.
  if (!frame_.isActive()) frame_.start();
}

// Steps row by row, forward no further than maxTop and back no further than the first row.
void LargeTextView::scrollRows(std::int64_t rows) {
  std::int64_t start = top_;
  const std::int64_t limit = maxTop();
  for (; rows > 0 && start < limit; --rows) start = rowOf(start).next;
  for (; rows < 0 && start > 0; ++rows) start = previousRow(start);
  setTop(start);
}

// The last start may belong to a row that is only partly on screen.
std::vector<std::int64_t> LargeTextView::visibleRowStarts() const {
  std::vector<std::int64_t> starts;
  qreal y = 0;
  for (std::int64_t start = top_; y < viewport()->height();) {
    starts.push_back(start);
    const Row row = rowOf(start);
    y += rowHeight(start);
    if (row.last) break;
    start = row.next;
  }
  return starts;
}

QString LargeTextView::rowText(std::int64_t rowStart) const {
  return rowView(rowStart)->decoded.text;
}

std::vector<std::pair<int, int>> LargeTextView::highlightedIn(std::int64_t rowStart) const {
  return rowView(rowStart)->keywords;
}

void LargeTextView::ensureCursorVisible() {
  const std::int64_t target = rowStartOf(cursor_);
  if (target < top_) {
    setTop(target);
  } else if (!rowFullyVisible(target)) {
    // The cursor's row goes to the bottom of the screen.
    setTop(topEndingAt(target));
  }
  if (!wrap_) {
    QScrollBar* bar = horizontalScrollBar();
    const int x = static_cast<int>(cursorX());
    const int width = viewport()->width() - textLeft() - kMargin;
    // Scrolling left puts the cursor a quarter of the width from the left edge; scrolling right
    // puts it three quarters across.
    if (x < bar->value()) {
      bar->setValue(std::max(0, x - width / 4));
    } else if (x > bar->value() + width) {
      // widest_ may not yet cover the cursor's row, so the range is widened first; otherwise
      // setValue would be clamped to the old maximum.
      if (bar->maximum() < x) syncScrollBars();
      bar->setValue(x - width * 3 / 4);
    }
  }
}

void LargeTextView::centerOn(std::int64_t rowStart) {
  std::int64_t start = rowStart;
  // Steps back half a page of rows, not pixels, so with wrapped rows of several lines the row
  // lands above the middle.
  for (int i = pageRows() / 2; i > 0 && start > 0; --i) start = previousRow(start);
  setTop(start);
}

void LargeTextView::showAtTop(std::int64_t offset) {
  offset = std::clamp<std::int64_t>(offset, 0, text_->size());
  cursor_ = anchor_ = offset;
  desiredX_ = -1;
  setTop(rowStartOf(offset));
  emit cursorMoved();
}

void LargeTextView::selectRange(std::int64_t from, std::int64_t to) {
  anchor_ = std::clamp<std::int64_t>(from, 0, text_->size());
  cursor_ = std::clamp<std::int64_t>(to, 0, text_->size());
  desiredX_ = -1;
  const std::int64_t target = rowStartOf(anchor_);
  // The anchor's row is centred first, then the cursor is brought into view, so a selection found
  // by a search shows its start.
  if (!rowFullyVisible(target)) centerOn(target);
  ensureCursorVisible();
  viewport()->update();
  emit cursorMoved();
}

bool LargeTextView::goToLine(std::int64_t line) {
  // startOfLine gives nothing while the index has not reached the line yet.
  if (const auto start = index_->startOfLine(line)) {
    pendingLine_ = -1;
    anchor_ = cursor_ = *start;
    desiredX_ = -1;
    centerOn(*start);
    ensureCursorVisible();
    emit cursorMoved();
    return true;
  }
  // Kept for pollIndex to try again as the index advances; once the index has finished, the line
  // does not exist and nothing is kept.
  pendingLine_ = index_->progress().done ? -1 : line;
  return false;
}

std::optional<std::int64_t> LargeTextView::cursorLine() const {
  // Empty until the index has counted as far as the cursor's row.
  const auto place = index_->placeOf(rowStartOf(cursor_));
  if (!place) return std::nullopt;
  return place->line;
}

int LargeTextView::columnsAt(const DecodedRow& row, qsizetype i) const {
  // In Shift-JIS the bytes are the columns; a mark stands for one byte.
  if (chars_ == CharSet::ShiftJis)
    return row.byteOfChar[static_cast<std::size_t>(i) + 1] - row.byteOfChar[static_cast<std::size_t>(i)];
  return columnsAtUnit(row.text, i);
}

const GridPainter& LargeTextView::gridPainter() const {
  // Lazily built because the font and the screen's pixel ratio are only settled once the widget is
  // shown; paintEvent drops it when the ratio changes.
  if (!gridPainter_) gridPainter_ = std::make_unique<GridPainter>(font(), viewport()->devicePixelRatioF());
  return *gridPainter_;
}

std::int64_t LargeTextView::cursorColumn() const {
  const std::int64_t rowStart = rowStartOf(cursor_);
  // The column where the row begins in its line: counted from the line start once, then carried
  // from row to row, so that moving through a line of tens of megabytes stays quick.
  if (columnMemo_.rowStart != rowStart) {
    const std::int64_t before = rowStart > 0 ? previousRow(rowStart) : -1;
    // Moving forward by one row inside the same line only counts the bytes of the row before; any
    // other jump counts again from the line start, which may be megabytes away.
    if (rowStart > 0 && before == columnMemo_.rowStart && !rowOf(before).endsLine) {
      columnMemo_.columnBefore = columnAfterBytes(*text_, chars_, before, rowStart, columnMemo_.columnBefore);
    } else {
      const std::int64_t lineStart = lineStartContaining(*text_, rowStart);
      columnMemo_.columnBefore = rowStart > lineStart ? columnAfterBytes(*text_, chars_, lineStart, rowStart, 0) : 0;
    }
    columnMemo_.rowStart = rowStart;
  }
  return columnAfterBytes(*text_, chars_, rowStart, cursor_, columnMemo_.columnBefore);
}

QString LargeTextView::selectedText(QString* refusal) const {
  const std::int64_t from = std::min(anchor_, cursor_);
  const std::int64_t to = std::max(anchor_, cursor_);
  // Compared in bytes, before any decoding is done.
  if (to - from > kCopyLimit) {
    if (refusal)
      *refusal =
          QStringLiteral("選択範囲が大きすぎるため、コピーできません（%1 MB まで）。").arg(kCopyLimit / (1024 * 1024));
    return {};
  }
  // Row by row: line ends become "\n", a row cut from a long line joins the next one.
  QString out;
  for (std::int64_t start = rowStartOf(from); start < to;) {
    const Row row = rowOf(start);
    const std::int64_t a = std::max(from, row.start);
    const std::int64_t b = std::min(to, row.end);
    if (a < b) out += decodeRow(readBytes(*text_, a, b), chars_).text;
    // A line end is only added when the selection goes on past this row; the line end bytes
    // themselves lie outside [row.start, row.end).
    if (row.endsLine && to > row.end) out += QLatin1Char('\n');
    if (row.last) break;
    start = row.next;
  }
  return out;
}

QString LargeTextView::copy() {
  QString refusal;
  const QString text = selectedText(&refusal);
  // Returns the refusal message, which is empty both on success and when nothing is selected; the
  // clipboard is left as it was in either of those empty cases.
  if (refusal.isEmpty() && !text.isEmpty()) QApplication::clipboard()->setText(text);
  return refusal;
}

// Selects everything without scrolling the view.
void LargeTextView::selectAll() {
  anchor_ = 0;
  cursor_ = text_->size();
  viewport()->update();
  emit cursorMoved();
}

qreal LargeTextView::cursorX() const {
  return xAt(cursor_);
}

// Pixels from the start of the row's text area, before scrolling and without the gutter.
qreal LargeTextView::xAt(std::int64_t offset) const {
  const std::int64_t start = rowStartOf(offset);
  const auto view = rowView(start);
  return view->grid.columnsBefore(view->decoded.charAt(static_cast<int>(offset - start))) * gridPainter().cell();
}

int LargeTextView::visualLineOf(const RowView& view, std::int64_t offset) const {
  return view.grid.lineOf(view.decoded.charAt(static_cast<int>(offset - view.row.start)));
}

std::int64_t LargeTextView::offsetInRowAtX(std::int64_t start, qreal x, int visualLine) const {
  const auto view = rowView(start);
  int ci = view->grid.cursorAt(visualLine, x / gridPainter().cell());
  const int n = static_cast<int>(view->decoded.text.size());
  // The end of a row cut from a long line is where the next row begins: stay on this one.
  if (!view->row.endsLine && !view->row.last && n > 0) ci = std::min(ci, n - 1);
  // byteOfChar has an entry after the last character, so ci == n maps to the row's end byte.
  return start + view->decoded.byteOfChar[static_cast<std::size_t>(std::clamp(ci, 0, n))];
}

std::int64_t LargeTextView::offsetAt(const QPoint& point) const {
  const qreal x = point.x() - textLeft() + horizontalScrollBar()->value();
  qreal y = 0;
  std::int64_t start = top_;
  // A point above the viewport, as while dragging upward, maps onto the top row's first visual
  // line.
  if (point.y() < 0) return offsetInRowAtX(top_, x, 0);
  while (true) {
    const qreal h = rowHeight(start);
    const Row row = rowOf(start);
    // A point below the last row stops at that row.
    if (point.y() < y + h || row.last)
      return offsetInRowAtX(start, x, static_cast<int>((point.y() - y) / lineHeight()));
    y += h;
    start = row.next;
  }
}

void LargeTextView::moveCursor(std::int64_t offset, bool keepAnchor, bool keepX) {
  cursor_ = std::clamp<std::int64_t>(offset, 0, text_->size());
  if (!keepAnchor) anchor_ = cursor_;
  if (!keepX) desiredX_ = -1;
  ensureCursorVisible();
  cursorShown_ = true;
  // Restarting the blink timer keeps the caret shown for a full phase after every move.
  if (hasFocus()) blink_.start();
  repaintSoon();
  emit cursorMoved();
}

void LargeTextView::verticalMove(int rows, bool keepAnchor) {
  // desiredX_ holds the x where vertical moves started, so passing through a short row and back
  // returns to the same column.
  const qreal x = desiredX_ >= 0 ? desiredX_ : cursorX();
  std::int64_t start = rowStartOf(cursor_);
  if (!wrap_) {
    // A row is one line on the screen: step rows without laying them out, only the one reached.
    for (; rows < 0 && start > 0; ++rows) start = previousRow(start);
    for (; rows > 0; --rows) {
      const Row row = rowOf(start);
      if (row.last) break;
      start = row.next;
    }
    moveCursor(offsetInRowAtX(start, x, 0), keepAnchor, true);
    desiredX_ = x;
    return;
  }
  // With wrapping, moves go by visual lines, crossing into the neighbouring row at its first or
  // last line.
  int visual = visualLineOf(*rowView(start), cursor_);
  for (; rows < 0; ++rows) {
    if (visual > 0) {
      --visual;
    } else if (start > 0) {
      start = previousRow(start);
      visual = rowView(start)->grid.lines() - 1;
    }
  }
  for (; rows > 0; --rows) {
    const auto view = rowView(start);
    if (visual < view->grid.lines() - 1) {
      ++visual;
    } else if (!view->row.last) {
      start = view->row.next;
      visual = 0;
    }
  }
  moveCursor(offsetInRowAtX(start, x, visual), keepAnchor, true);
  desiredX_ = x;
}

void LargeTextView::syncScrollBars() {
  // Setting the bars' values below would call scrollContentsBy; syncing_ makes it ignore those
  // calls, so the estimate does not move top_.
  syncing_ = true;
  // The bars show their new place with the next picture of the text, not at every key: each picture
  // of a bar is a picture of the window.
  verticalScrollBar()->setUpdatesEnabled(false);
  horizontalScrollBar()->setUpdatesEnabled(false);
  repaintSoon();
  const LineIndex::Progress p = index_ ? index_->progress() : LineIndex::Progress{};
  const std::int64_t size = text_ ? text_->size() : 0;
  // Bytes per row counted so far: 1,000,000 bytes in 12,500 rows give 80.
  const std::int64_t average =
      p.rows > 1 && p.bytes > 0 ? std::max<std::int64_t>(1, p.bytes / p.rows) : kAverageRowGuess;
  // Rows counted plus the uncounted bytes at that average: with 2,000,000 bytes in all, 12,500 +
  // 1,000,000 / 80 = 25,000.
  const std::int64_t total = p.done ? p.rows : p.rows + (size - p.bytes) / average;
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, clampInt(total - pageRows()));
  v->setPageStep(pageRows());
  v->setSingleStep(1);
  std::int64_t value;
  // The exact row number when the index knows top_, otherwise estimated at the same average.
  if (const auto place = index_ ? index_->placeOf(top_) : std::nullopt) {
    value = place->row;
  } else {
    value = p.rows + (top_ - p.bytes) / average;
  }
  // At the end of the text the bar is at its end, whatever the estimate says.
  v->setValue(top_ >= maxTop() ? v->maximum() : clampInt(value));
  QScrollBar* h = horizontalScrollBar();
  // Room for the widest row laid out so far plus the gutter, the margin and 20 pixels of slack.
  h->setRange(0, std::max(0, static_cast<int>(widest_) + textLeft() + kMargin + 20 - viewport()->width()));
  h->setPageStep(viewport()->width());
  h->setSingleStep(20);
  syncing_ = false;
}

// Turns the bar's value back into a row start; it runs only for changes the user makes, since
// syncing_ covers the ones made in code.
void LargeTextView::scrollContentsBy(int dx, int dy) {
  if (syncing_) return;
  if (dy != 0) {
    const int value = verticalScrollBar()->value();
    const LineIndex::Progress p = index_->progress();
    std::int64_t start;
    if (value >= verticalScrollBar()->maximum()) {
      start = maxTop();
    } else if (const auto known = value < p.rows ? index_->startOfRow(value) : std::nullopt) {
      start = *known;
    } else {
      const std::int64_t average = p.rows > 1 ? std::max<std::int64_t>(1, p.bytes / p.rows) : kAverageRowGuess;
      // An estimated byte offset snapped to the start of its row: value 20,000 with 12,500 rows in
      // 1,000,000 bytes counted gives byte 1,000,000 + 7,500 × 80 = 1,600,000.
      start = rowStartOf(std::min(text_->size(), p.bytes + (value - p.rows) * average));
    }
    top_ = std::min(start, maxTop());
  }
  (void)dx;
  repaintSoon();
}

void LargeTextView::pollIndex() {
  const LineIndex::Progress p = index_->progress();
  syncScrollBars();
  if (pendingLine_ >= 0) {
    const std::int64_t line = pendingLine_;
    // goToLine clears pendingLine_ when the finished index does not hold the line, so the signal
    // is emitted once; when the line is found, goToLine returns true and nothing is emitted.
    if (!goToLine(line) && pendingLine_ < 0) emit pendingLineMissing(line);
  }
  // Growth that arrived while the index was running starts here, and the timer keeps polling the
  // extended index.
  if (p.done && growthPending_) {
    growthPending_ = false;
    index_->extend();
    return;
  }
  if (p.done) indexTimer_.stop();
  emit indexProgressed();
}

void LargeTextView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const qreal ratio = viewport()->devicePixelRatioF();
  // The window moved to a screen with another pixel ratio: cells drawn for the old ratio would
  // come out blurred or at the wrong size.
  if (gridPainter_ && gridPainter_->devicePixelRatio() != ratio) gridPainter_.reset();
  gridPainter();
  GridPainter& cells = *gridPainter_;
  const QColor text = palette().color(QPalette::Text);
  // By Look, then the gutter's.
  cells.setLooks({{text, palette().color(QPalette::Base)},
                  {text, keywordBackground()},
                  {markForeground(), markBackground()},
                  {controlForeground(), controlBackground()},
                  {palette().color(QPalette::HighlightedText), palette().color(QPalette::Highlight)},
                  {palette().color(QPalette::PlaceholderText), palette().color(QPalette::AlternateBase)}});
  const QSize size = viewport()->size() * ratio;
  // The canvas is kept between paints and only rebuilt when the viewport size in device pixels
  // changes.
  if (canvas_.size() != size) {
    canvas_ = QImage(size, QImage::Format_RGB32);
    canvas_.setDevicePixelRatio(ratio);
  }
  canvas_.fill(palette().color(QPalette::Base));
  // rowView can widen widest_ while rows are laid out for this paint; the change is noted and
  // handled after painting.
  const qreal widestBefore = widest_;
  const int gutter = gutterWidth();
  const int xOffset = textLeft() - horizontalScrollBar()->value();
  const qreal cell = cells.cell();
  const int h = lineHeight();
  cells.fillRect(canvas_, QRectF(0, 0, gutter, viewport()->height()), kGutter);
  const std::int64_t selFrom = std::min(anchor_, cursor_);
  const std::int64_t selTo = std::max(anchor_, cursor_);
  std::vector<std::uint8_t> lookOf;
  std::optional<QRectF> caret;
  std::vector<qreal> hooks;  // the rows that go on with a line cut because it is long
  // Line numbers count on from the top row's, found once.
  std::int64_t line = -1;
  if (lineNumbers_)
    if (const auto place = index_->placeOf(top_)) line = place->line;
  qreal y = 0;
  for (std::int64_t start = top_; y < viewport()->height();) {
    const auto view = rowView(start);
    const DecodedRow& d = view->decoded;
    const RowGrid& grid = view->grid;
    // Looks are painted in rising order, keyword, mark, control, selection, so a selection shows
    // over all the others.
    lookOf.assign(static_cast<std::size_t>(d.text.size()), kPlain);
    paintLook(lookOf, view->keywords, kKeyword);
    paintLook(lookOf, d.undecodable, kMark);
    paintLook(lookOf, d.controls, kControl);
    const std::int64_t a = std::max(selFrom, view->row.start);
    const std::int64_t b = std::min(selTo, view->row.end);
    if (a < b)
      paintLook(lookOf, {{d.charAt(static_cast<int>(a - start)), d.charAt(static_cast<int>(b - start))}}, kSelected);
    // Each visual line of the row is drawn clipped at the gutter, so text scrolled left does not
    // cover the line numbers.
    for (int l = 0; l < grid.lines(); ++l)
      cells.draw(canvas_, QPointF(xOffset, y + l * h),
                 {d.text, &grid.column, grid.lineStart[static_cast<std::size_t>(l)], grid.lineEnd(l), lookOf.data()},
                 gutter);
    // The offset row.next belongs to the next row, except at the end of the last row.
    const bool cursorHere = cursor_ >= view->row.start && (cursor_ < view->row.next || view->row.last);
    if (cursorHere && cursorShown_ && hasFocus()) {
      const int ci = d.charAt(static_cast<int>(cursor_ - start));
      caret = QRectF(xOffset + grid.columnsBefore(ci) * cell, y + grid.lineOf(ci) * h, 2, h);
    }
    if (view->continues) {
      hooks.push_back(y);
    } else if (line >= 0) {
      const QString number = QString::number(line + 1);
      // One column per digit; 24 columns hold any 64-bit line number.
      static const std::vector<int> numberColumns = [] {
        std::vector<int> columns(24);
        for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = static_cast<int>(i);
        return columns;
      }();
      static const std::vector<std::uint8_t> numberLook(24, kGutter);
      // Right-aligned, one cell before the gutter's edge: "123" with cells of 8 pixels starts at
      // gutter - 32.
      cells.draw(canvas_, QPointF(gutter - cell * static_cast<qreal>(number.size() + 1), y),
                 {number, &numberColumns, 0, static_cast<int>(number.size()), numberLook.data()}, 0);
    }
    // Rows cut from one long line share its number, so the count only goes on after a row that
    // ends a line.
    if (line >= 0 && view->row.endsLine) ++line;
    y += view->height;
    if (view->row.last) break;
    start = view->row.next;
  }
  // In bands: an image of more than about 65,000 pixels is copied by several threads, whose hand-offs
  // cost more than the copy.
  const int band = std::max(1, 60000 / std::max(1, canvas_.width()));
  for (int top = 0; top < canvas_.height(); top += band) {
    const QRect source(0, top, canvas_.width(), std::min(band, canvas_.height() - top));
    painter.drawImage(QRectF(source.x() / ratio, source.y() / ratio, source.width() / ratio, source.height() / ratio),
                      canvas_, source);
  }
  if (caret) painter.fillRect(*caret, text);

  painter.setPen(palette().color(QPalette::PlaceholderText));
  for (const qreal top : hooks) {
    // A hooked arrow: the row goes on with the line above, cut there because it is long.
    const qreal x0 = gutter - cell * 0.9;
    const qreal x1 = gutter - cell * 0.15;
    const qreal upper = top + h * 0.2;
    const qreal mid = top + h * 0.6;
    painter.drawLine(QPointF(x0, upper), QPointF(x0, mid));
    painter.drawLine(QPointF(x0, mid), QPointF(x1, mid));
    painter.drawLine(QPointF(x1, mid), QPointF(x1 - cell * 0.3, mid - h * 0.15));
    painter.drawLine(QPointF(x1, mid), QPointF(x1 - cell * 0.3, mid + h * 0.15));
  }
  // The new horizontal range is set after this paint rather than during it.
  if (widest_ != widestBefore) QTimer::singleShot(0, this, &LargeTextView::syncScrollBars);
}

int LargeTextView::gutterWidth() const {
  const qreal cell = gridPainter().cell();
  // Without numbers there is room for the hook arrows only.
  if (!lineNumbers_) return static_cast<int>(std::ceil(cell * 1.2));
  // Room for the numbers the text will have, so the text does not move as the count goes on.
  const LineIndex::Progress p = index_->progress();
  const std::int64_t size = text_->size();
  // Lines counted plus an estimate for the rest at the average bytes per line so far; digits are
  // at least 4, with two cells more: 12,345,678 lines give 8 digits and a gutter 10 cells wide.
  const std::int64_t lines =
      p.done || p.bytes == 0 ? p.lines : p.lines + (size - p.bytes) / std::max<std::int64_t>(1, p.bytes / p.lines);
  const int digits = std::max(4, static_cast<int>(QString::number(lines).size()));
  return static_cast<int>(std::ceil(cell * (digits + 2)));
}

int LargeTextView::textLeft() const {
  return gutterWidth() + kMargin;
}

void LargeTextView::setLineNumbers(bool on) {
  if (on == lineNumbers_) return;
  lineNumbers_ = on;
  // With wrapping, the gutter's width changes how many columns a line holds, so the layouts are
  // stale.
  if (wrap_) clearLayouts();
  syncScrollBars();
  viewport()->update();
}

bool LargeTextView::continues(std::int64_t rowStart) const {
  return rowView(rowStart)->continues;
}

void LargeTextView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Wrapped layouts depend on the width; maxTop depends on the height in either mode.
  if (wrap_) layouts_.clear();
  maxTop_.reset();
  top_ = std::min(top_, maxTop());
  syncScrollBars();
}

void LargeTextView::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (event->matches(QKeySequence::Copy)) {
    // A non-empty result is a refusal, signalled with a beep.
    if (!copy().isEmpty()) QApplication::beep();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) return selectAll();
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const bool left = event->key() == Qt::Key_Left;
      // Without Shift, an arrow collapses the selection to its left or right end instead of
      // moving.
      if (!shift && anchor_ != cursor_) {
        moveCursor(left ? std::min(anchor_, cursor_) : std::max(anchor_, cursor_), false);
        return;
      }
      const std::int64_t start = rowStartOf(cursor_);
      const auto view = rowView(start);
      const std::vector<int>& bytes = view->decoded.byteOfChar;
      const int ci = view->decoded.charAt(static_cast<int>(cursor_ - start));
      const int n = static_cast<int>(view->decoded.text.size());
      std::int64_t to = cursor_;
      if (left) {
        int i = ci - 1;
        while (i > 0 && bytes[static_cast<std::size_t>(i - 1)] == bytes[static_cast<std::size_t>(i)]) --i;
        if (i >= 0) {
          to = start + bytes[static_cast<std::size_t>(i)];
        } else if (start > 0) {
          const std::int64_t before = previousRow(start);
          const auto prev = rowView(before);
          const int m = static_cast<int>(prev->decoded.text.size());
          to = prev->row.endsLine || m == 0 ? prev->row.end
                                            : before + prev->decoded.byteOfChar[static_cast<std::size_t>(m - 1)];
        }
      } else {
        int i = ci + 1;
        while (i < n && bytes[static_cast<std::size_t>(i)] == bytes[static_cast<std::size_t>(ci)]) ++i;
        // At the row's end the cursor goes to the next row's start, except on the last row.
        if (ci < n) {
          to = start + bytes[static_cast<std::size_t>(std::min(i, n))];
        } else if (!view->row.last) {
          to = view->row.next;
        }
      }
      moveCursor(to, shift);
      return;
    }
    case Qt::Key_Up:
      return verticalMove(-1, shift);
    case Qt::Key_Down:
      return verticalMove(1, shift);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      // One row less than a page, so a row stays on screen across the move; the view scrolls
      // first, then the cursor moves the same rows at the kept x.
      const int rows = std::max(1, pageRows() - 1) * (event->key() == Qt::Key_PageUp ? -1 : 1);
      const qreal x = desiredX_ >= 0 ? desiredX_ : cursorX();
      scrollRows(rows);
      desiredX_ = x;
      return verticalMove(rows, shift);
    }
    // The ends of the line, also when it is cut into rows.
    case Qt::Key_Home:
      return moveCursor(ctrl ? 0 : lineStartContaining(*text_, cursor_), shift);
    case Qt::Key_End:
      return moveCursor(ctrl ? text_->size() : lineEndFrom(*text_, cursor_), shift);
    default:
      break;
  }
  // The view is read-only: keys that would change the text are only reported.
  const bool edits =
      event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) ||
      event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter || (!event->text().isEmpty() && event->text().at(0).isPrint() && !ctrl);
  if (edits) {
    emit editAttempted();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void LargeTextView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  moveCursor(offsetAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LargeTextView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = event->position().toPoint();
  // Dragging outside the viewport scrolls one row for each move event.
  if (at.y() < 0) scrollRows(-1);
  if (at.y() > viewport()->height()) scrollRows(1);
  moveCursor(offsetAt(at), true);
}

void LargeTextView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const std::int64_t at = offsetAt(event->position().toPoint());
  const std::int64_t start = rowStartOf(at);
  const auto view = rowView(start);
  const QString& text = view->decoded.text;
  if (text.isEmpty()) return;
  // Clamped to the last character, so a double click past the end of a row selects its last word.
  const int ci = std::min(view->decoded.charAt(static_cast<int>(at - start)), static_cast<int>(text.size()) - 1);
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
  // Searching back from just after the character and forward from just before it gives the word
  // that contains it.
  words.setPosition(ci + 1);
  const qsizetype from = words.toPreviousBoundary();
  words.setPosition(ci);
  const qsizetype to = words.toNextBoundary();
  if (from < 0 || to < 0) return;
  anchor_ = start + view->decoded.byteOfChar[static_cast<std::size_t>(from)];
  moveCursor(start + view->decoded.byteOfChar[static_cast<std::size_t>(to)], true);
}

void LargeTextView::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  // One notch is 120 units; a smaller delta, as touchpads send, scrolls nothing because of the
  // integer division.
  if (angle.y() != 0) scrollRows(-angle.y() / 120 * QApplication::wheelScrollLines());
  // Horizontal wheel movement scrolls half its angle delta in pixels.
  if (angle.x() != 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - angle.x() / 2);
  event->accept();
}

void LargeTextView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  cursorShown_ = true;
  blink_.start();
  viewport()->update();
}

void LargeTextView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  viewport()->update();
}

void LargeTextView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copyAction = menu.addAction(QStringLiteral("コピー(&C)"), this, [this] {
    // A non-empty result is a refusal, signalled with a beep as for the Copy key.
    if (!copy().isEmpty()) QApplication::beep();
  });
  copyAction->setEnabled(anchor_ != cursor_);
  menu.addSeparator();
  menu.addAction(QStringLiteral("すべて選択(&A)"), this, &LargeTextView::selectAll);
  menu.exec(event->globalPos());
}

}  // namespace logven::notepad
