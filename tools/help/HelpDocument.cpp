/*
 * Cuts an HTML help file into sections and answers index and full-text queries on them, working
 * with regular expressions rather than a full HTML parser. loadHelpDocument reads the bytes and
 * picks UTF-8 or Shift-JIS. It hands the text to parseHelpDocument, which takes the title and
 * style, splits the body at h1 to h3 headings, and gives each section its id, keywords, HTML and
 * plain text. buildKeywordIndex, matchKeywords and searchSections work only on the parsed
 * HelpDocument and compare through searchKey, so width and case do not matter. Every section
 * number they return is a position in document.sections.
 */
#include "HelpDocument.h"

#include <sys/stat.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/AtomicWrite.h"
#include "platform/PathText.h"
#include "shiftjis/ShiftJisQString.h"

namespace logven::help {
namespace {

using Re = QRegularExpression;
// Case-insensitive so <H1> and <h1> both match; the dot matches line breaks so elements spanning
// lines match too.
constexpr auto kReOptions = Re::CaseInsensitiveOption | Re::DotMatchesEverythingOption;

QString decodeEntities(const QString& text) {
  // Decimal, hexadecimal and named references; only the eight names in the map are replaced.
  static const Re entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
  static const std::map<QString, QString> named = {
      {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
      {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
      {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral(" ")},
      {QStringLiteral("yen"), QStringLiteral("¥")},  {QStringLiteral("copy"), QStringLiteral("©")},
  };
  QString out;
  qsizetype last = 0;
  auto it = entity.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    // Copies the text between the previous match and this one unchanged.
    out += text.mid(last, m.capturedStart() - last);
    const QString name = m.captured(1);
    QString replacement = m.captured(0);  // unknown entities stay as written
    if (name.startsWith(u'#')) {
      bool ok = false;
      const uint code = (name.size() > 1 && (name[1] == u'x' || name[1] == u'X')) ? name.mid(2).toUInt(&ok, 16)
                                                                                  : name.mid(1).toUInt(&ok, 10);
      // Zero, values past the Unicode range and numbers toUInt cannot read keep the reference as
      // written. Example: "&#x41;" gives "A", while "&#0;" stays.
      if (ok && code > 0 && code <= 0x10FFFF) {
        const char32_t c = code;
        replacement = QString::fromUcs4(&c, 1);
      }
    } else if (auto found = named.find(name); found != named.end()) {
      replacement = found->second;
    }
    out += replacement;
    last = m.capturedEnd();
  }
  out += text.mid(last);
  return out;
}

// Tags removed, block ends turned into line breaks, entities decoded, runs of blanks shortened.
QString toPlainText(const QString& html) {
  // Drops elements whose content is never shown, content included; the lazy .*? ends each one at
  // its own first closing tag.
  static const Re dropped(QStringLiteral("<(script|style|title|head)\\b.*?</\\1\\s*>|<!--.*?-->"), kReOptions);
  static const Re blockEnd(QStringLiteral("<(br|/p|/h[1-6]|/li|/tr|/dt|/dd|/div|/pre|/table)\\b[^>]*>"), kReOptions);
  static const Re tag(QStringLiteral("<[^>]*>"), kReOptions);
  static const Re blanks(QStringLiteral("[ \\t\\r\\n]+"));
  QString text = html;
  text.remove(dropped);
  // Block ends become line breaks before the other tags are removed, so paragraph boundaries
  // survive as lines.
  text.replace(blockEnd, QStringLiteral("\n"));
  text.remove(tag);
  QStringList lines;
  for (const QString& line : text.split(u'\n')) {
    // Each line has its blank runs cut to one space before entities are decoded, then it is
    // trimmed; empty lines are dropped, so the result holds no blank lines.
    const QString squeezed = decodeEntities(QString(line).replace(blanks, QStringLiteral(" "))).trimmed();
    if (!squeezed.isEmpty()) lines << squeezed;
  }
  return lines.join(u'\n');
}

QString attribute(const QString& attributes, const QString& name) {
  // Only quoted values are recognised, so an unquoted attribute is never found; names compare
  // without case and the first match wins.
  static const Re attr(QStringLiteral("([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
  auto it = attr.globalMatch(attributes);
  while (it.hasNext()) {
    const auto m = it.next();
    if (m.captured(1).compare(name, Qt::CaseInsensitive) == 0)
      return decodeEntities(m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3));
  }
  return {};
}

QStringList splitWords(const QString& query) {
  // Splits at runs of whitespace and the full-width space U+3000, dropping empty pieces.
  static const Re separators(QStringLiteral("[\\s\\x{3000}]+"));
  return query.split(separators, Qt::SkipEmptyParts);
}

}  // namespace

int HelpDocument::sectionById(const QString& id) const {
  // Linear scan; the first section with the id wins.
  for (size_t i = 0; i < sections.size(); ++i)
    if (sections[i].id == id) return static_cast<int>(i);
  return -1;
}

int HelpDocument::sectionForAnchor(const QString& anchor) const {
  if (anchor.isEmpty()) return -1;
  if (const int byId = sectionById(anchor); byId >= 0) return byId;
  // Looks for id="anchor" or name='anchor' in each section's HTML; the anchor is escaped so its
  // characters match literally, and the first section holding it wins.
  const Re named(QStringLiteral("\\b(?:id|name)\\s*=\\s*[\"']") + Re::escape(anchor) + QStringLiteral("[\"']"),
                 Re::CaseInsensitiveOption);
  for (size_t i = 0; i < sections.size(); ++i)
    if (sections[i].html.contains(named)) return static_cast<int>(i);
  return -1;
}

QString searchKey(const QString& text) {
  // NFKC before case folding: "ﾌｧｲﾙ" and "ファイル" give the same key, and "ＡＢＣ" becomes "abc".
  return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

ParseResult parseHelpDocument(const QString& html) {
  static const Re titleRe(QStringLiteral("<title[^>]*>(.*?)</title\\s*>"), kReOptions);
  static const Re styleRe(QStringLiteral("<style[^>]*>(.*?)</style\\s*>"), kReOptions);
  // A body without </body> runs to the end of the text; without any <body> the whole text is
  // taken.
  static const Re bodyRe(QStringLiteral("<body[^>]*>(.*?)(?:</body\\s*>|$)"), kReOptions);
  // Group 1 is the level, group 2 the attributes, group 3 the heading content; the closing tag
  // must be of the same level, so an unclosed heading is not a heading.
  static const Re headingRe(QStringLiteral("<h([1-3])(\\s[^>]*)?>(.*?)</h\\1\\s*>"), kReOptions);

  ParseResult result;
  HelpDocument& doc = result.document;
  if (const auto m = titleRe.match(html); m.hasMatch()) doc.title = toPlainText(m.captured(1));
  auto styles = styleRe.globalMatch(html);
  while (styles.hasNext()) doc.styleSheet += styles.next().captured(1).trimmed() + u'\n';

  const auto bodyMatch = bodyRe.match(html);
  const QString body = bodyMatch.hasMatch() ? bodyMatch.captured(1) : html;

  std::vector<QRegularExpressionMatch> headings;
  auto it = headingRe.globalMatch(body);
  while (it.hasNext()) headings.push_back(it.next());
  // No heading means no sections, and result.ok() is false.
  if (headings.empty()) {
    result.error =
        QStringLiteral("ヘルプの見出しが一つもありません。ログベンのヘルプファイル（HTML）ではないようです。");
    return result;
  }
  if (doc.title.isEmpty()) doc.title = toPlainText(headings.front().captured(3));

  // Heading offsets are into body, not into html.
  const QString preface = body.left(headings.front().capturedStart());
  // A preface holding only tags or blanks makes no page.
  if (!toPlainText(preface).isEmpty()) {
    HelpSection first;
    first.id = QStringLiteral("section-0");
    first.title = doc.title;
    first.html = preface;
    first.plainText = toPlainText(preface);
    doc.sections.push_back(first);
  }
  for (size_t i = 0; i < headings.size(); ++i) {
    const auto& h = headings[i];
    // Each section runs up to the next heading's start; the last one runs to the end of body.
    const qsizetype end = i + 1 < headings.size() ? headings[i + 1].capturedStart() : body.size();
    HelpSection section;
    section.level = h.captured(1).toInt();
    section.id = attribute(h.captured(2), QStringLiteral("id"));
    // A missing id, or one an earlier section already has, becomes "section-N" with N the
    // section's position, counting any preface page. Example: a duplicate id on the section pushed
    // third gets "section-2".
    if (section.id.isEmpty() || doc.sectionById(section.id) >= 0)
      section.id = QStringLiteral("section-%1").arg(doc.sections.size());
    section.title = toPlainText(h.captured(3));
    // Splitting an empty attribute gives one empty string, which the trim test drops.
    for (const QString& keyword : attribute(h.captured(2), QStringLiteral("data-keywords")).split(u';')) {
      if (!keyword.trimmed().isEmpty()) section.keywords << keyword.trimmed();
    }
    section.html = body.mid(h.capturedStart(), end - h.capturedStart());
    section.plainText = toPlainText(section.html);
    doc.sections.push_back(section);
  }
  return result;
}

ParseResult loadHelpDocument(const QString& path) {
  ParseResult result;
  // stat and readWholeFile take the path in its byte form.
  const std::string bytesPath = platform::pathFromText(path);
  // Only a regular file: a named pipe would keep the window waiting for a writer.
  struct stat st {};
  const bool regular = ::stat(bytesPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  const std::optional<std::string> read = regular ? platform::readWholeFile(bytesPath) : std::nullopt;
  if (!read) {
    result.error = QStringLiteral("ヘルプファイル「%1」を開けません。\nファイルがあるか確かめてください。")
                       .arg(platform::readablePathText(path));
    return result;
  }
  QByteArray bytes = QByteArray::fromStdString(*read);
  // Drops a UTF-8 byte-order mark before decoding.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  // A single invalid UTF-8 sequence makes the whole file decode as Shift-JIS instead.
  if (utf8.hasError()) {
    text = shiftjis::DecodeShiftJis(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  result = parseHelpDocument(text);
  // The parse error is put after a line naming the file.
  if (!result.ok())
    result.error =
        QStringLiteral("ヘルプファイル「%1」を読めません。\n").arg(platform::readablePathText(path)) + result.error;
  return result;
}

std::vector<IndexEntry> buildKeywordIndex(const HelpDocument& document) {
  // Keyed by search key, so the map sorts entries and merges words that differ only in width or
  // case; the first spelling seen is the one shown.
  std::map<QString, IndexEntry> byKey;
  for (size_t s = 0; s < document.sections.size(); ++s) {
    const HelpSection& section = document.sections[s];
    QStringList words = section.keywords;
    // The title goes first, so every section is an index entry under its own heading.
    words.prepend(section.title);
    for (const QString& word : words) {
      IndexEntry& entry = byKey[searchKey(word)];
      if (entry.keyword.isEmpty()) entry.keyword = word;
      // A word given twice in one section (as title and keyword, say) lists the section once; s
      // only grows, so checking the last element is enough.
      if (entry.sections.empty() || entry.sections.back() != static_cast<int>(s))
        entry.sections.push_back(static_cast<int>(s));
    }
  }
  std::vector<IndexEntry> index;
  index.reserve(byKey.size());
  for (auto& [key, entry] : byKey) index.push_back(std::move(entry));
  return index;
}

std::vector<int> matchKeywords(const std::vector<IndexEntry>& index, const QString& typed) {
  // An empty key is a prefix of every string, so all entries fall into the first group, in index
  // order.
  const QString key = searchKey(typed.trimmed());
  std::vector<int> starts;
  std::vector<int> contains;
  for (size_t i = 0; i < index.size(); ++i) {
    const QString entryKey = searchKey(index[i].keyword);
    if (entryKey.startsWith(key)) {
      starts.push_back(static_cast<int>(i));
    } else if (entryKey.contains(key)) {
      contains.push_back(static_cast<int>(i));
    }
  }
  // Prefix matches first, then the entries containing the text elsewhere.
  starts.insert(starts.end(), contains.begin(), contains.end());
  return starts;
}

std::vector<int> searchSections(const HelpDocument& document, const QString& query) {
  QStringList words;
  // The query is normalised before splitting; NFKC already turns a full-width space into an ASCII
  // one.
  for (const QString& word : splitWords(searchKey(query))) words << word;
  // A blank query finds nothing.
  if (words.isEmpty()) return {};
  std::vector<int> inTitle;
  std::vector<int> inText;
  for (size_t s = 0; s < document.sections.size(); ++s) {
    const HelpSection& section = document.sections[s];
    const QString title = searchKey(section.title);
    // Keywords are searched with the body text; the line breaks keep words from joining across the
    // parts. A heading section's plainText begins with its heading, so a word that appears only in
    // the title still counts as found.
    const QString text = searchKey(section.plainText + u'\n' + section.keywords.join(u'\n'));
    const bool all = std::all_of(words.begin(), words.end(), [&](const QString& w) { return text.contains(w); });
    if (!all) continue;
    // Every word must be in the text, but one word in the title is enough to rank the section in
    // the first group.
    const bool titled = std::any_of(words.begin(), words.end(), [&](const QString& w) { return title.contains(w); });
    (titled ? inTitle : inText).push_back(static_cast<int>(s));
  }
  inTitle.insert(inTitle.end(), inText.begin(), inText.end());
  return inTitle;
}

}  // namespace logven::help
