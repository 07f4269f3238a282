#pragma once
// Text on a grid of columns, as the logs were written on Japanese terminals: a character of two
// Shift-JIS bytes takes two columns, a single byte one, and a tab goes on to the next multiple of 8
// columns. Fonts do not follow that (their Greek, Cyrillic, quotes and many symbols are narrow, and a
// fallback font's glyphs have widths of their own), so in the editor every character whose glyph is
// not as wide as its columns gets the letter spacing that makes it so. The text display shares the
// columns and the width of a column, and puts each glyph on its columns itself (GridPainter.h).
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <cstdint>
#include <functional>
#include <vector>

namespace logven::notepad {

inline constexpr int kTabColumns = 8;

// The columns of a character: its Shift-JIS bytes when it has a Shift-JIS form, else 2 for the wide
// characters of East Asian scripts and 1 for the rest; 0 for nothing (a line end).
int columnsOf(char32_t c);

// The columns of the character that begins at UTF-16 unit i of text.
int columnsAtUnit(QStringView text, qsizetype i);

// The column after text that starts at column `from` (tabs go on to their stop).
std::int64_t columnAfter(QStringView text, std::int64_t from, const std::function<int(qsizetype)>& columnsAt);

// The width of one column in font: that of a digit (the font is of fixed width).
qreal cellWidth(const QFont& font);

class CellGrid {
 public:
  explicit CellGrid(const QFont& font);
  const QFont& font() const { return font_; }
  // The width of one column.
  qreal cell() const { return cell_; }
  qreal tabStop() const { return kTabColumns * cell_; }

  // Letter spacing that puts every character of text on its columns; columnsAt(i) gives the columns
  // of the character that begins at UTF-16 unit i. Ranges of equal spacing are merged.
  QList<QTextLayout::FormatRange> spacing(const QString& text, const std::function<int(qsizetype)>& columnsAt) const;
  // The same with the columns of columnsOf().
  QList<QTextLayout::FormatRange> spacing(const QString& text) const;

 private:
  static constexpr std::uint8_t kFits = 1;
  static constexpr std::uint8_t kMisfits = 2;
  QFont font_;
  qreal cell_ = 1;
  // By character of the basic plane: seen on its columns every time (kFits), not always (kMisfits).
  mutable std::vector<std::uint8_t> fits_;
};

// The display's and the editor's font: fixed width, Japanese, without kerning.
QFont textFont();

}  // namespace logven::notepad
