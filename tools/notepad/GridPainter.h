#pragma once
// Draws the display's text on the column grid from a cache of character cells: each character is
// drawn once per look (colours) and place within a pixel into a picture of its cell, and a screen of
// text is then put together by copying those pictures onto a canvas, with no shaping, font matching
// or glyph blending per frame. A column need not be a whole number of pixels: where two cells meet
// inside a pixel, that pixel gets the ink of both. Glyphs come from the font's own glyph table; a
// character the font has none for takes the glyph Qt's font fallback draws for it, found once by
// laying that character out alone, and one no installed font has comes out as the missing-glyph box
// it gets everywhere else.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace logven::notepad {

class GridPainter {
 public:
  // For a screen of devicePixelRatio device pixels to a pixel.
  GridPainter(const QFont& font, qreal devicePixelRatio);

  // The width of one column and the height of a row: a line that holds ASCII and
  // Japanese characters (these may come from a fallback font whose lines are taller).
  qreal cell() const { return cell_; }
  int lineHeight() const { return lineHeight_; }
  qreal devicePixelRatio() const { return ratio_; }

  // How characters look: text colour and background. Look 0 is the canvas's own: its spaces and
  // tabs are left as they are. Cells already drawn are forgotten when the looks change.
  struct Look {
    QColor foreground;
    QColor background;
    bool operator==(const Look&) const = default;
  };
  void setLooks(const std::vector<Look>& looks);

  // Characters [from, to) of text, character i at (column[i] - column[from]) columns right of the
  // origin (the top left of the line), in look lookOf[i].
  struct Line {
    QStringView text;
    const std::vector<int>* column = nullptr;
    int from = 0;
    int to = 0;
    const std::uint8_t* lookOf = nullptr;
  };
  // Draws line onto canvas (device pixels, at the ratio above; origin and clipLeft in pixels): only
  // what lies right of clipLeft.
  void draw(QImage& canvas, QPointF origin, const Line& line, qreal clipLeft) const;
  // Fills rect (pixels) of canvas with the background of a look.
  void fillRect(QImage& canvas, const QRectF& rect, std::uint8_t look) const;

 private:
  // A glyph: the font it comes from (its place in fonts_) in the high byte, its index below.
  using Glyph = std::uint32_t;
  static constexpr Glyph kUnknown = 0xFFFFFFFFu;
  static constexpr Glyph kBlank = 0xFFFFFFFEu;
  Glyph glyphOf(char32_t c) const;
  Glyph lookUp(char32_t c) const;
  // The picture of a character's cell in a look, its left end `phase` quarters of a device pixel
  // into its first pixel.
  const QImage& cellOf(char32_t c, int columns, std::uint8_t look, int phase) const;

  QFont font_;
  qreal ratio_ = 1;
  qreal cell_ = 1;
  int lineHeight_ = 1;
  qreal ascent_ = 0;
  std::vector<Look> looks_;
  mutable std::vector<QRawFont> fonts_;
  mutable std::vector<Glyph> basic_;  // by character of the basic plane
  mutable QHash<char32_t, Glyph> astral_;
  mutable QHash<std::uint64_t, QImage> cells_;
};

}  // namespace logven::notepad
