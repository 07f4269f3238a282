#pragma once
// The help document model: an HTML file cut into sections at its headings <h1> to <h3> (deeper
// headings stay inside their section), each section giving a page of the viewer. A heading names
// its page with id="..." and its index entries with data-keywords="a;b;c" (separated by ";");
// the heading's own text is an index entry too.
#include <QString>
#include <QStringList>
#include <vector>

namespace logven::help {

struct HelpSection {
  QString id;     // anchor name; "section-N" when the heading has none
  QString title;  // the heading as plain text
  int level = 1;  // 1 for <h1>, 2 for <h2>, 3 for <h3>
  QStringList keywords;
  QString html;       // the heading and everything up to the next heading
  QString plainText;  // the same as plain text, for full-text search
};

struct HelpDocument {
  QString title;       // the <title>, else the first heading
  QString styleSheet;  // the content of the <style> elements
  std::vector<HelpSection> sections;

  // Index of the section with that id, or -1.
  int sectionById(const QString& id) const;
  // Index of the section a link "#anchor" leads to: the section of that id, else the section
  // that holds an element with that id or name; -1 when none does.
  int sectionForAnchor(const QString& anchor) const;
};

struct ParseResult {
  HelpDocument document;
  QString error;  // Japanese message when the text is no help document; empty on success
  bool ok() const { return error.isEmpty(); }
};

// Text before the first heading becomes a first page titled with the document title.
ParseResult parseHelpDocument(const QString& html);

// Reads the file (UTF-8, with or without a byte-order mark; Shift-JIS when it is not valid
// UTF-8) and parses it. The error names the file.
ParseResult loadHelpDocument(const QString& path);

// The form in which keywords and queries are compared: NFKC (so half-width ｶﾀｶﾅ, full-width
// ＡＢＣ and ASCII meet), then case-folded.
QString searchKey(const QString& text);

// One entry of the keyword index, and the sections that carry it in document order.
struct IndexEntry {
  QString keyword;
  std::vector<int> sections;
};

// Every keyword and heading, merged where their search keys are equal, sorted by search key.
std::vector<IndexEntry> buildKeywordIndex(const HelpDocument& document);

// Positions in `index` of the entries that match what the user typed: first those whose keyword
// starts with it, then those that contain it elsewhere, each group in index order. Empty typed
// text matches every entry.
std::vector<int> matchKeywords(const std::vector<IndexEntry>& index, const QString& typed);

// Full-text search: the sections that hold every word of the query (words are separated by
// blanks, full-width ones too), those with a word in the title first, then in document order.
std::vector<int> searchSections(const HelpDocument& document, const QString& query);

}  // namespace logven::help
