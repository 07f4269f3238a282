#pragma once
// Lays the editor's lines on the column grid (CellGrid.h) and highlights the words of a search, block
// by block, by the search's rule (ASCII letters in either case).
#include <QStringList>
#include <QSyntaxHighlighter>

#include "CellGrid.h"

namespace logven::notepad {

class KeywordHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  KeywordHighlighter(QTextDocument* document, const QFont& font);
  void setKeywords(const QStringList& words);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QStringList folded_;
  CellGrid grid_;
};

// Where the words occur in text: [first, end) character ranges, overlapping ones merged.
QList<std::pair<qsizetype, qsizetype>> keywordRanges(const QString& text, const QStringList& foldedWords);

}  // namespace logven::notepad
