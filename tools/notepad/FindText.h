#pragma once
// The editor's find: plain text, forwards or backwards from the cursor, wrapping round once. Without
// regard to case, only ASCII letters match in either case, by the rule of LOGVEN's search.
#include <QRegularExpression>
#include <QString>

namespace logven::notepad {

// ASCII A-Z become a-z; every other character stays.
QString foldAsciiCase(QStringView text);

struct FindOptions {
  bool caseSensitive = false;
  bool backward = false;
  bool wrap = true;
  bool regex = false;  // the needle is a regular expression (over the decoded text, within a line)
};

struct FindMatch {
  qsizetype position = -1;  // -1 when not found
  qsizetype length = 0;
  bool wrapped = false;  // the match lies past the end (or before the start) of the text
  bool found() const { return position >= 0; }
};

// Forward: the first match starting at or after `from`. Backward: the last match that ends at or
// before `from`, so that "find previous" from the end of the current match finds the one before.
// With wrap, the search goes on from the other end of the text.
FindMatch findText(const QString& text, const QString& needle, qsizetype from, const FindOptions& options);

// The regular expression of a needle (letter case as the options say); invalid when it is none.
QRegularExpression findPattern(const QString& needle, const FindOptions& options);

}  // namespace logven::notepad
