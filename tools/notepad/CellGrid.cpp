#include "CellGrid.h"

#include <QFontMetricsF>
#include <QTextCharFormat>
#include <algorithm>
#include <array>
#include <cmath>

#include "shiftjis/CodePageTable.h"
#include "shiftjis/LineEnds.h"

namespace logven::notepad {
namespace {

bool isWideOutsideShiftJis(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

char32_t codePointAt(QStringView text, qsizetype i, qsizetype* units) {
  const QChar u = text[i];
  if (u.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    *units = 2;
    return QChar::surrogateToUcs4(u, text[i + 1]);
  }
  *units = 1;
  return u.unicode();
}

// Characters whose glyphs keep their width whatever stands beside them: ASCII (a fixed-width font),
// kana, kanji and half-width kana. Other punctuation and symbols take their neighbours' form.
bool stableWidth(char32_t c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0x3041 && c <= 0x30F6) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF66 && c <= 0xFF9D);
}

}  // namespace

int columnsOf(char32_t c) {
  if (text::IsLineEnd(c)) return 0;
  if (c < 0x80) return 1;
  if (c <= 0xFFFF) {
    // Read once: the Shift-JIS length of every character of the basic plane (0: none).
    static const std::array<std::uint8_t, 0x10000> lengths = [] {
      std::array<std::uint8_t, 0x10000> out{};
      const shiftjis::CodePageTable& table = shiftjis::CodePageTable::Get();
      std::string bytes;
      for (char32_t k = 0; k < 0x10000; ++k) {
        bytes.clear();
        if (table.AppendBytes(k, bytes)) out[k] = static_cast<std::uint8_t>(bytes.size());
      }
      return out;
    }();
    if (lengths[c] != 0) return lengths[c];
  }
  return isWideOutsideShiftJis(c) ? 2 : 1;
}

int columnsAtUnit(QStringView text, qsizetype i) {
  qsizetype units = 1;
  return columnsOf(codePointAt(text, i, &units));
}

std::int64_t columnAfter(QStringView text, std::int64_t from, const std::function<int(qsizetype)>& columnsAt) {
  std::int64_t column = from;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\t') {
      column = (column / kTabColumns + 1) * kTabColumns;
    } else if (!text[i].isLowSurrogate()) {
      column += columnsAt(i);
    }
  }
  return column;
}

qreal cellWidth(const QFont& font) {
  const qreal width = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
  return width > 0 ? width : 1;
}

CellGrid::CellGrid(const QFont& font) : font_(font), cell_(cellWidth(font)), fits_(0x10000, 0) {}

QList<QTextLayout::FormatRange> CellGrid::spacing(const QString& text,
                                                  const std::function<int(qsizetype)>& columnsAt) const {
  QList<QTextLayout::FormatRange> ranges;
  // Most rows hold only letters always seen on their columns: no need to measure them again.
  if (std::all_of(text.begin(), text.end(), [this](QChar u) { return fits_[u.unicode()] == kFits; })) return ranges;
  // Each character's width as the font draws it here: laid out once as it is, since a glyph's width
  // depends on its neighbours too (a quote among kanji takes the full-width form).
  QTextLayout probe(text, font_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTabStopDistance(tabStop());
  probe.setTextOption(option);
  probe.beginLayout();
  QTextLine line = probe.createLine();
  if (!line.isValid()) {
    probe.endLayout();
    return ranges;
  }
  line.setLineWidth(1.0e7);
  probe.endLayout();

  qreal runSpacing = 0;
  qsizetype runStart = 0;
  auto close = [&](qsizetype end) {
    if (runSpacing != 0 && end > runStart) {
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(runStart);
      range.length = static_cast<int>(end - runStart);
      range.format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
      range.format.setFontLetterSpacing(runSpacing);
      ranges.append(range);
    }
  };
  qreal x = line.cursorToX(0);
  for (qsizetype i = 0; i < text.size();) {
    qsizetype units = 1;
    const char32_t c = codePointAt(text, i, &units);
    const qreal next = line.cursorToX(static_cast<int>(i + units));
    // A tab finds its stop by itself; every other character is made as wide as its columns.
    const qreal wanted = c == u'\t' ? 0 : columnsAt(i) * cell_ - (next - x);
    const qreal spacing = std::abs(wanted) < 0.01 ? 0 : wanted;
    if (units == 1 && stableWidth(c) && fits_[c] != kMisfits) fits_[c] = spacing == 0 ? kFits : kMisfits;
    if (spacing != runSpacing) {
      close(i);
      runSpacing = spacing;
      runStart = i;
    }
    x = next;
    i += units;
  }
  close(text.size());
  return ranges;
}

QList<QTextLayout::FormatRange> CellGrid::spacing(const QString& text) const {
  return spacing(text, [&text](qsizetype i) { return columnsAtUnit(text, i); });
}

QFont textFont() {
  QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
  font.setFamilies({QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("IPAGothic"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("monospace")});
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(11);
  font.setKerning(false);
  return font;
}

}  // namespace logven::notepad
