#include "FindText.h"

#include <QRegularExpression>
#include <algorithm>

#include "shiftjis/AsciiCase.h"

namespace logven::notepad {

QString foldAsciiCase(QStringView text) {
  QString out = text.toString();
  for (QChar& c : out) c = QChar(text::AsciiLowerChar(c.unicode()));
  return out;
}

QRegularExpression findPattern(const QString& needle, const FindOptions& options) {
  QRegularExpression::PatternOptions flags = QRegularExpression::MultilineOption;
  if (!options.caseSensitive) flags |= QRegularExpression::CaseInsensitiveOption;
  return QRegularExpression(needle, flags);
}

namespace {

// Regular expressions: the first match at or after from, or the last one that ends at or before it.
FindMatch findPatternIn(const QString& text, const QRegularExpression& pattern, qsizetype from, bool backward,
                        bool wrap) {
  FindMatch match;
  if (!backward) {
    QRegularExpressionMatch m = pattern.match(text, from);
    // An empty match where the last one ended would be found again and again: one further.
    if (m.hasMatch() && m.capturedLength() == 0 && m.capturedStart() == from && from < text.size())
      m = pattern.match(text, from + 1);
    if (!m.hasMatch() && wrap && from > 0) {
      m = pattern.match(text, 0);
      match.wrapped = m.hasMatch();
    }
    if (m.hasMatch()) {
      match.position = m.capturedStart();
      match.length = m.capturedLength();
    }
    return match;
  }
  auto lastBefore = [&](qsizetype limit) {
    FindMatch last;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (m.capturedEnd() > limit) break;
      if (m.capturedEnd() == limit && m.capturedLength() == 0) break;
      last.position = m.capturedStart();
      last.length = m.capturedLength();
    }
    return last;
  };
  match = lastBefore(from);
  if (!match.found() && wrap && from < text.size()) {
    match = lastBefore(text.size());
    match.wrapped = match.found();
  }
  return match;
}

}  // namespace

FindMatch findText(const QString& text, const QString& needle, qsizetype from, const FindOptions& options) {
  FindMatch match;
  if (options.regex) {
    const QRegularExpression pattern = findPattern(needle, options);
    if (!pattern.isValid() || needle.isEmpty()) return match;
    return findPatternIn(text, pattern, std::clamp<qsizetype>(from, 0, text.size()), options.backward, options.wrap);
  }
  match.length = needle.size();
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
