/*
 * Paints lines of text into a QImage cell by cell. Each character comes from a cached image keyed
 * by character, column width, look and quarter-pixel phase, and is then copied into the canvas.
 * Each character is looked up once into a font place and glyph index, trying the main font first
 * and then whatever font Qt's layout falls back to. setLooks() supplies the colours that cellOf
 * and draw index, and any change to them empties the cell cache. draw() limits itself to the
 * visible columns, skips blanks in look 0, fills tabs, and blends a cell's first pixel column with
 * the cell before it.
 */
#include "GridPainter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "CellGrid.h"

namespace logven::notepad {
namespace {

constexpr std::size_t kMostFonts = 255;  // a font's place fits the glyph's high byte
// Cells kept at most (a few megabytes): a log of every kanji there is starts the cache again.
constexpr qsizetype kMostCells = 12000;

bool blankChar(char32_t c) {
  // 0x3000 is the ideographic space.
  return c == u' ' || c == u'\t' || c == 0x3000;
}

// Copies src onto dst with its top left at (x, y), leaving out what lies left of clipLeft or outside
// dst. With shared, the first column is a pixel the cell before ends in: it keeps that cell's ink
// (what it holds beyond the background `before`) on top of this one's.
void copyCell(QImage& dst, int x, int y, const QImage& src, int clipLeft, bool shared, QRgb before) {
  int from = 0;
  if (x < clipLeft) from = clipLeft - x;
  // The width counts from `from` and is cut at dst's right edge; rows are cut at the top and
  // bottom the same way.
  const int width = std::min(src.width(), dst.width() - x) - from;
  const int top = std::max(0, -y);
  const int bottom = std::min(src.height(), dst.height() - y);
  if (width <= 0) return;
  uchar* out = dst.bits();
  const qsizetype outLine = dst.bytesPerLine();
  // The shared column is blended only when it is drawn; a cell clipped on the left has lost it.
  const int blend = shared && from == 0 ? 1 : 0;
  for (int r = top; r < bottom; ++r) {
    auto* line = reinterpret_cast<QRgb*>(out + (y + r) * outLine) + x + from;
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(r)) + from;
    if (blend) {
      const auto channel = [&](int (*part)(QRgb)) {
        // The ink of both cells is added over the common background. For example, 200 in src, 180
        // in dst and a background of 255 give 125.
        return std::clamp(part(in[0]) + part(line[0]) - part(before), 0, 255);
      };
      line[0] = qRgb(channel(qRed), channel(qGreen), channel(qBlue));
    }
    // The rest of each row is copied as it is, at 4 bytes a pixel.
    std::memcpy(line + blend, in + blend, static_cast<std::size_t>(width - blend) * 4);
  }
}

void fillCells(QImage& dst, int x, int y, int width, int height, QRgb color, int clipLeft) {
  // Only the left edge is cut by clipLeft; the right edge is cut at the canvas.
  const int left = std::max(x, clipLeft);
  const int right = std::min(x + width, dst.width());
  if (right <= left) return;
  uchar* out = dst.bits();
  for (int r = std::max(0, y); r < std::min(y + height, dst.height()); ++r) {
    auto* line = reinterpret_cast<QRgb*>(out + r * dst.bytesPerLine());
    std::fill(line + left, line + right, color);
  }
}

}  // namespace

GridPainter::GridPainter(const QFont& font, qreal devicePixelRatio)
    : font_(font), ratio_(devicePixelRatio > 0 ? devicePixelRatio : 1), cell_(cellWidth(font)),
      basic_(0x10000, kUnknown) {
  // The line height and ascent are measured over Latin letters, a kanji and a half-width kana
  // together.
  QTextLayout probe(QStringLiteral("Ag漢ｱ"), font_);
  probe.beginLayout();
  const QTextLine line = probe.createLine();
  probe.endLayout();
  lineHeight_ = std::max(1, static_cast<int>(std::ceil(line.height())));
  ascent_ = line.ascent();
  // The main font takes place 0, the one lookUp tries first.
  fonts_.push_back(QRawFont::fromFont(font_));
}

void GridPainter::setLooks(const std::vector<Look>& looks) {
  if (looks == looks_) return;
  looks_ = looks;
  // Cached cells were drawn in the old colours, so any change drops them all.
  cells_.clear();
}

GridPainter::Glyph GridPainter::glyphOf(char32_t c) const {
  // Characters up to 0xFFFF use the flat table and the others use the hash. Both keep every
  // answer, kBlank included.
  if (c <= 0xFFFF) {
    Glyph& known = basic_[c];
    if (known == kUnknown) known = lookUp(c);
    return known;
  }
  const auto it = astral_.constFind(c);
  if (it != astral_.constEnd()) return *it;
  return *astral_.insert(c, lookUp(c));
}

GridPainter::Glyph GridPainter::lookUp(char32_t c) const {
  const QString text = QString::fromUcs4(&c, 1);
  quint32 indexes[2] = {0, 0};
  int count = 2;
  // A glyph index of 0 from the main font means it has no glyph for c, so the fallback below is
  // tried.
  if (fonts_.front().glyphIndexesForChars(text.constData(), static_cast<int>(text.size()), indexes, &count) &&
      count > 0 && indexes[0] != 0)
    return indexes[0];
  // Not in the font: whatever Qt's fallback draws for the character on its own.
  QTextLayout probe(text, font_);
  probe.beginLayout();
  probe.createLine();
  probe.endLayout();
  for (const QGlyphRun& run : probe.glyphRuns()) {
    if (run.glyphIndexes().isEmpty()) continue;
    const QRawFont raw = run.rawFont();
    auto place = static_cast<std::size_t>(std::find(fonts_.begin(), fonts_.end(), raw) - fonts_.begin());
    if (place == fonts_.size()) {
      if (fonts_.size() >= kMostFonts) return indexes[0];  // the first font's missing-glyph box
      fonts_.push_back(raw);
    }
    // The font's place goes in the top byte and the glyph index in the low 24 bits. For example,
    // place 2 and glyph 0x1234 give 0x02001234.
    return static_cast<Glyph>(place << 24) | run.glyphIndexes().front();
  }
  // A character for which the layout produces no glyph run is drawn as blank.
  return kBlank;
}

const QImage& GridPainter::cellOf(char32_t c, int columns, std::uint8_t look, int phase) const {
  // The key holds the look from bit 44, 4 bits of phase from bit 40, 8 bits of columns from bit
  // 32, and the character in the low 32 bits.
  const std::uint64_t key =
      (std::uint64_t{look} << 44) | (std::uint64_t(phase & 0xF) << 40) | (std::uint64_t(columns & 0xFF) << 32) | c;
  if (const auto it = cells_.constFind(key); it != cells_.constEnd()) return *it;
  // A full cache is emptied whole rather than trimmed.
  if (cells_.size() >= kMostCells) cells_.clear();
  const Look& colours = looks_[look];
  // phase counts quarter device pixels; the glyph moves right by that much and the image is
  // widened to fit.
  const qreal left = phase / 4.0;
  QImage image(static_cast<int>(std::ceil(left + columns * cell_ * ratio_)),
               static_cast<int>(std::ceil(lineHeight_ * ratio_)), QImage::Format_RGB32);
  image.fill(colours.background);
  const Glyph glyph = glyphOf(c);
  if (glyph != kBlank && !blankChar(c)) {
    image.setDevicePixelRatio(ratio_);
    const quint32 index = glyph & 0xFFFFFFu;
    // The position is given in logical pixels, because the image carries the device pixel ratio.
    const QPointF position(left / ratio_, ascent_);
    QGlyphRun run;
    run.setRawFont(fonts_[glyph >> 24]);
    run.setRawData(&index, &position, 1);
    QPainter painter(&image);
    painter.setPen(colours.foreground);
    painter.drawGlyphRun(QPointF(0, 0), run);
  }
  // The reference points into the cache, so draw() uses it before it calls cellOf again.
  return *cells_.insert(key, image);
}

void GridPainter::fillRect(QImage& canvas, const QRectF& rect, std::uint8_t look) const {
  // Each edge is rounded on its own, so rectangles that share an edge meet without a gap.
  const auto pixel = [this](qreal v) { return static_cast<int>(std::lround(v * ratio_)); };
  fillCells(canvas, pixel(rect.left()), pixel(rect.top()), pixel(rect.right()) - pixel(rect.left()),
            pixel(rect.bottom()) - pixel(rect.top()), looks_[look].background.rgb(), 0);
}

void GridPainter::draw(QImage& canvas, QPointF origin, const Line& line, qreal clipLeft) const {
  const std::vector<int>& column = *line.column;
  const auto columnAt = [&column](int i) { return column[static_cast<std::size_t>(i)]; };
  const int base = columnAt(line.from);
  // The characters whose columns reach into the canvas right of clipLeft.
  const auto firstColumn = static_cast<int>(std::floor((clipLeft - origin.x()) / cell_)) + base;
  const auto endColumn = static_cast<int>(std::ceil((canvas.width() / ratio_ - origin.x()) / cell_)) + base;
  const auto end = column.begin() + line.to;
  // upper_bound finds the first character past firstColumn. One step back gives the character
  // whose cell covers that column, and the loop below keeps a surrogate pair whole.
  int from = static_cast<int>(std::upper_bound(column.begin() + line.from, end, firstColumn) - column.begin());
  from = std::max(line.from, from - 1);
  while (from > line.from && line.text[from].isLowSurrogate()) --from;
  const int to = static_cast<int>(std::lower_bound(column.begin() + from, end, endColumn) - column.begin());

  const int clip = static_cast<int>(std::lround(clipLeft * ratio_));
  const int y = static_cast<int>(std::lround(origin.y() * ratio_));
  // Device pixels from the canvas's left, in quarters.
  const auto quartersAt = [&](int i) {
    // For example, origin 10, cell 8, two columns and ratio 1.5 give (10 + 16) × 1.5 × 4 = 156
    // quarters, which is pixel 39 with phase 0.
    return static_cast<std::int64_t>(std::llround((origin.x() + (columnAt(i) - base) * cell_) * ratio_ * 4));
  };
  QRgb before = looks_[0].background.rgb();  // the background of what ends where the next cell begins
  for (int i = from; i < to; ++i) {
    const QChar unit = line.text[i];
    char32_t c = unit.unicode();
    if (unit.isHighSurrogate() && i + 1 < line.to && line.text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(unit, line.text[i + 1]);
    } else if (unit.isLowSurrogate()) {
      continue;
    }
    const std::uint8_t look = line.lookOf[i];
    const QRgb background = looks_[look].background.rgb();
    // Blanks in look 0 draw nothing, which relies on the canvas already holding look 0's
    // background.
    if (look == 0 && blankChar(c)) {
      before = background;
      continue;
    }
    int next = i + 1;
    while (next < line.to && columnAt(next) == columnAt(i)) ++next;
    const std::int64_t left = quartersAt(i);
    const auto x = static_cast<int>(left >> 2);
    const auto phase = static_cast<int>(left & 3);
    if (c == u'\t') {
      fillCells(canvas, x, y, static_cast<int>(quartersAt(next) >> 2) - x,
                static_cast<int>(std::ceil(lineHeight_ * ratio_)), background, clip);
    } else {
      // Only a nonzero phase shares a pixel: this cell's first column then also holds the end of
      // the cell before.
      copyCell(canvas, x, y, cellOf(c, columnAt(next) - columnAt(i), look, phase), clip, phase != 0, before);
    }
    before = background;
  }
}

}  // namespace logven::notepad
