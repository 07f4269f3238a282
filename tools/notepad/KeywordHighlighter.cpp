#include "KeywordHighlighter.h"

#include <QTextDocument>

#include "FindText.h"
#include "RowDecoder.h"
#include "ViewColors.h"

namespace logven::notepad {

KeywordHighlighter::KeywordHighlighter(QTextDocument* document, const QFont& font)
    : QSyntaxHighlighter(document), grid_(font) {}

void KeywordHighlighter::setKeywords(const QStringList& words) {
  folded_.clear();
  for (const QString& word : words)
    if (!word.isEmpty()) folded_ << foldAsciiCase(word);
  // New highlights are no edit: the document stays as modified as it was.
  QTextDocument* doc = document();
  const bool modified = doc && doc->isModified();
  rehighlight();
  if (doc) doc->setModified(modified);
}

QList<std::pair<qsizetype, qsizetype>> keywordRanges(const QString& text, const QStringList& foldedWords) {
  QList<std::pair<qsizetype, qsizetype>> hits;
  if (foldedWords.isEmpty()) return hits;
  const QString hay = foldAsciiCase(text);
  for (const QString& word : foldedWords)
    for (qsizetype at = hay.indexOf(word); at >= 0; at = hay.indexOf(word, at + 1)) hits.append({at, at + word.size()});
  std::sort(hits.begin(), hits.end());
  QList<std::pair<qsizetype, qsizetype>> merged;
  for (const auto& hit : hits) {
    if (!merged.isEmpty() && merged.back().second >= hit.first) {
      merged.back().second = std::max(merged.back().second, hit.second);
    } else {
      merged.append(hit);
    }
  }
  return merged;
}

void KeywordHighlighter::highlightBlock(const QString& text) {
  for (const QTextLayout::FormatRange& range : grid_.spacing(text)) setFormat(range.start, range.length, range.format);
  // A control character's own glyph (a missing-glyph box) is not drawn: the editor draws the letter of
  // its caret notation on the mark's background (NumberedEditor).
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    if (!isControlChar(text[i].unicode())) continue;
    QTextCharFormat control = format(i);
    control.setForeground(Qt::transparent);
    control.setBackground(controlBackground());
    setFormat(i, 1, control);
  }
  for (const auto& [from, to] : keywordRanges(text, folded_)) {
    for (auto i = static_cast<int>(from); i < static_cast<int>(to); ++i) {
      QTextCharFormat marked = format(i);  // keeps the character's spacing
      marked.setBackground(keywordBackground());
      setFormat(i, 1, marked);
    }
  }
}

}  // namespace logven::notepad
