#include "KeywordHighlighter.h"

#include <QTextDocument>

#include "FindText.h"
#include "ViewColors.h"

namespace logven::notepad {

KeywordHighlighter::KeywordHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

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
  QTextCharFormat format;
  format.setBackground(keywordBackground());
  for (const auto& [from, to] : keywordRanges(text, folded_))
    setFormat(static_cast<int>(from), static_cast<int>(to - from), format);
}

}  // namespace logven::notepad
