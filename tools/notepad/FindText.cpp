#include "FindText.h"

#include <algorithm>

namespace logven::notepad {

QString foldAsciiCase(QStringView text) {
  QString out = text.toString();
  for (QChar& c : out)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return out;
}

FindMatch findText(const QString& text, const QString& needle, qsizetype from, const FindOptions& options) {
  FindMatch match;
  if (needle.isEmpty() || needle.size() > text.size()) return match;
  // Without regard to case only ASCII letters fold, as in the search: "Ａ" and "ａ" stay apart.
  const QString hay = options.caseSensitive ? text : foldAsciiCase(text);
  const QString word = options.caseSensitive ? needle : foldAsciiCase(needle);
  from = std::clamp<qsizetype>(from, 0, text.size());
  if (!options.backward) {
    match.position = hay.indexOf(word, from);
    if (match.position < 0 && options.wrap && from > 0) {
      match.position = hay.indexOf(word, 0);
      match.wrapped = match.position >= 0;
    }
  } else {
    // The last start that lets the match end at or before `from`.
    const qsizetype lastStart = from - word.size();
    if (lastStart >= 0) match.position = hay.lastIndexOf(word, lastStart);
    if (match.position < 0 && options.wrap && from < text.size()) {
      match.position = hay.lastIndexOf(word, -1);
      match.wrapped = match.position >= 0;
    }
  }
  return match;
}

}  // namespace logven::notepad
