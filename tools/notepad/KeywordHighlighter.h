#pragma once
// Highlights the words of a search in the editor, block by block, by the search's rule (ASCII
// letters in either case).
#include <QStringList>
#include <QSyntaxHighlighter>

namespace logven::notepad {

class KeywordHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit KeywordHighlighter(QTextDocument* document);
  void setKeywords(const QStringList& words);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QStringList folded_;
};

// Where the words occur in text: [first, end) character ranges, overlapping ones merged.
QList<std::pair<qsizetype, qsizetype>> keywordRanges(const QString& text, const QStringList& foldedWords);

}  // namespace logven::notepad
