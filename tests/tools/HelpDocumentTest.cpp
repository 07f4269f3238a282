/*
 * Tests the help-file parser and the search helpers built on its result. parseHelpDocument cuts
 * HTML into sections at headings. The sections of one fixture then feed sectionForAnchor,
 * buildKeywordIndex and searchSections, while matchKeywords gets a hand-made index. searchKey is
 * the comparison key used throughout: half-width and full-width forms and letter case compare
 * equal, but hiragana and katakana do not. loadHelpDocument adds reading a file's bytes in more
 * than one encoding, and on failure it reports the path.
 */
#include "HelpDocument.h"

#include <gtest/gtest.h>

#include <QFile>

#include "TempHome.h"

using namespace logven::help;

namespace {

// Each line of the fixture feeds an edge case. Text before the first heading becomes a preface
// section titled from <title>, and entities are decoded in titles. Keywords are split on
// semicolons with blanks trimmed. The h3 has no id, and the uppercase H2 in single quotes repeats
// the id run, so both get generated ids.
const QString kFixture = QStringLiteral(R"(<html><head><title>テスト &amp; ヘルプ</title>
<style>h1 { color: red; }</style></head>
<body>
<p>前書きの本文</p>
<h1 id="top" data-keywords="目次; ログベン ">ログベン</h1>
<p>概要。<a href="#run">検索開始</a>を見てください。</p>
<h2 id="run" data-keywords="検索開始;中断;ＯＲ検索">検索の&lt;実行&gt;</h2>
<p>「検索開始」を押します。&#x2605;印<br>二行目</p>
<h3 data-keywords="ﾌｧｲﾙ">ファイルの選択</h3>
<p>ファイルを<a name="add">追加</a>します。</p>
<H2 ID='run' data-keywords='OR検索'>重複した名前</H2>
<p>本文 OR</p>
</body></html>)");

class ParsedFixture : public ::testing::Test {
 protected:
  // parsed is declared before doc and so is built first. doc is only a reference into it.
  ParseResult parsed = parseHelpDocument(kFixture);
  const HelpDocument& doc = parsed.document;
};

TEST_F(ParsedFixture, CutsTheDocumentAtItsHeadings) {
  ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
  EXPECT_EQ(doc.title, QStringLiteral("テスト & ヘルプ"));
  EXPECT_TRUE(doc.styleSheet.contains(QStringLiteral("color: red")));
  // Five sections: the preface plus the four headings.
  ASSERT_EQ(doc.sections.size(), 5u);

  struct Expected {
    QString id;
    QString title;
    int level;
    QStringList keywords;
  };
  // A generated id is section- followed by the section's own index, hence section-3 and section-4.
  // The preface counts as level 1 and has no keywords.
  const Expected expected[] = {
      {QStringLiteral("section-0"), QStringLiteral("テスト & ヘルプ"), 1, {}},  // the preface
      {QStringLiteral("top"), QStringLiteral("ログベン"), 1, {QStringLiteral("目次"), QStringLiteral("ログベン")}},
      {QStringLiteral("run"),
       QStringLiteral("検索の<実行>"),
       2,
       {QStringLiteral("検索開始"), QStringLiteral("中断"), QStringLiteral("ＯＲ検索")}},
      {QStringLiteral("section-3"), QStringLiteral("ファイルの選択"), 3, {QStringLiteral("ﾌｧｲﾙ")}},
      {QStringLiteral("section-4"), QStringLiteral("重複した名前"), 2, {QStringLiteral("OR検索")}},  // id taken
  };
  // SCOPED_TRACE adds the index to every failure inside the loop, so a mismatch names its section.
  for (size_t i = 0; i < doc.sections.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(doc.sections[i].id, expected[i].id);
    EXPECT_EQ(doc.sections[i].title, expected[i].title);
    EXPECT_EQ(doc.sections[i].level, expected[i].level);
    EXPECT_EQ(doc.sections[i].keywords, expected[i].keywords);
  }
}

// A section's html begins with its own heading tag as written and stops before the next heading.
// Its plainText puts the title first and each block on its own line. <br> becomes a newline, and
// &#x2605; is decoded to ★.
TEST_F(ParsedFixture, ASectionHoldsItsBodyUpToTheNextHeadingOnly) {
  const HelpSection& run = doc.sections[2];
  EXPECT_TRUE(run.html.startsWith(QStringLiteral("<h2 id=\"run\"")));
  EXPECT_TRUE(run.html.contains(QStringLiteral("二行目")));
  EXPECT_FALSE(run.html.contains(QStringLiteral("ファイルの選択")));
  EXPECT_EQ(run.plainText, QStringLiteral("検索の<実行>\n「検索開始」を押します。★印\n二行目"));
  EXPECT_EQ(doc.sections[4].plainText, QStringLiteral("重複した名前\n本文 OR"));
}

// An id on a heading and a name anchor inside a body both resolve to the section that holds them.
// An unknown anchor or an empty one gives -1.
TEST_F(ParsedFixture, LinksFindTheirSection) {
  EXPECT_EQ(doc.sectionForAnchor(QStringLiteral("run")), 2);
  EXPECT_EQ(doc.sectionForAnchor(QStringLiteral("add")), 3);  // an anchor inside a section
  EXPECT_EQ(doc.sectionForAnchor(QStringLiteral("nowhere")), -1);
  EXPECT_EQ(doc.sectionForAnchor(QString()), -1);
}

// Empty text, non-HTML text and HTML whose only heading is an h4 all fail. The error must mention
// 見出し.
TEST(ParseHelpDocument, TextWithoutHeadingsIsNoHelpDocument) {
  for (const QString& text :
       {QString(), QStringLiteral("?_\x03 binary"), QStringLiteral("<p>本文だけ</p><h4>小見出し</h4>")}) {
    const ParseResult r = parseHelpDocument(text);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("見出し")));
  }
}

// Three files should all yield a single section titled 検索 through different byte forms of one
// heading. A name that was never written must fail, with its path in the error.
TEST(LoadHelpDocument, ReadsUtf8WithOrWithoutMarkAndShiftJisAndReportsAMissingFile) {
  const std::string dir = logven::testing::makeTempDir("help");
  const std::string heading = "<h1 id=\"a\">";
  const std::pair<std::string, std::string> files[] = {
      {"utf8.hlp", heading + "\xE6\xA4\x9C\xE7\xB4\xA2</h1>"},
      {"bom.hlp", "\xEF\xBB\xBF" + heading + "\xE6\xA4\x9C\xE7\xB4\xA2</h1>"},
      {"sjis.hlp", heading + "\x8C\x9F\x8D\xF5</h1>"},
  };
  // Each file is written and loaded in turn. ASSERT stops at the first file that fails and names
  // it.
  for (const auto& [name, bytes] : files) {
    logven::testing::writeFile(dir + "/" + name, bytes);
    const ParseResult r = loadHelpDocument(QString::fromStdString(dir + "/" + name));
    ASSERT_TRUE(r.ok()) << name;
    ASSERT_EQ(r.document.sections.size(), 1u) << name;
    EXPECT_EQ(r.document.sections[0].title, QStringLiteral("検索")) << name;
  }
  const QString missing = QString::fromStdString(dir + "/LOGVEN.HLP");
  const ParseResult r = loadHelpDocument(missing);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.error.contains(missing));
}

// The last check shows that folding does not join hiragana to katakana.
TEST(SearchKey, FoldsWidthAndCase) {
  EXPECT_EQ(searchKey(QStringLiteral("ﾌｧｲﾙ")), searchKey(QStringLiteral("ファイル")));
  EXPECT_EQ(searchKey(QStringLiteral("ＯＲ検索")), searchKey(QStringLiteral("or検索")));
  EXPECT_NE(searchKey(QStringLiteral("ふぁいる")), searchKey(QStringLiteral("ファイル")));
}

// The lambda compares folded keys, so or検索 finds the merged entry whichever form was stored as its
// keyword.
TEST_F(ParsedFixture, KeywordIndexMergesEqualKeysAndListsTheirSections) {
  const std::vector<IndexEntry> index = buildKeywordIndex(doc);
  auto find = [&](const QString& keyword) -> const IndexEntry* {
    for (const IndexEntry& e : index)
      if (searchKey(e.keyword) == searchKey(keyword)) return &e;
    return nullptr;
  };
  // "ＯＲ検索" (section 2) and "OR検索" (section 4) are one entry.
  const IndexEntry* orEntry = find(QStringLiteral("or検索"));
  ASSERT_NE(orEntry, nullptr);
  // The sections of a merged entry come in document order.
  EXPECT_EQ(orEntry->sections, (std::vector<int>{2, 4}));
  // A heading that is also a keyword of its own section counts once.
  const IndexEntry* logven = find(QStringLiteral("ログベン"));
  ASSERT_NE(logven, nullptr);
  EXPECT_EQ(logven->sections, std::vector<int>{1});
  // Headings are entries too.
  ASSERT_NE(find(QStringLiteral("ファイルの選択")), nullptr);
  // Sorted, no two entries with one key.
  for (size_t i = 1; i < index.size(); ++i) EXPECT_LT(searchKey(index[i - 1].keyword), searchKey(index[i].keyword));
}

struct MatchCase {
  const char* name;
  QString typed;
  QStringList expected;  // keywords in the order shown
};

class MatchTable : public ::testing::TestWithParam<MatchCase> {};

// matchKeywords returns row numbers into the index. Typing 検索 gives 検索開始 first as the only prefix
// hit, then AND検索 and OR検索, the inner hits in row order 0 and 1. Blanks around the query are
// dropped, and an empty query returns every row in order.
TEST_P(MatchTable, PrefixMatchesComeBeforeInnerMatches) {
  std::vector<IndexEntry> index;
  for (const char* k : {"AND検索", "OR検索", "検索開始", "中断", "ファイルの選択", "全選択"})
    index.push_back({QString::fromUtf8(k), {0}});
  // buildKeywordIndex sorts; here the order is the one given, to keep the case readable.
  QStringList shown;
  // Rows are mapped back to keywords so that each case reads as text.
  for (int row : matchKeywords(index, GetParam().typed)) shown << index[row].keyword;
  EXPECT_EQ(shown, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchTable,
    ::testing::Values(
        MatchCase{"Prefix",
                  QStringLiteral("検索"),
                  {QStringLiteral("検索開始"), QStringLiteral("AND検索"), QStringLiteral("OR検索")}},
        MatchCase{"HalfWidthAndCase", QStringLiteral("ﾌｧｲﾙ"), {QStringLiteral("ファイルの選択")}},
        MatchCase{"FullWidthLatin", QStringLiteral("ａｎｄ"), {QStringLiteral("AND検索")}},
        MatchCase{"Inner", QStringLiteral("選択"), {QStringLiteral("ファイルの選択"), QStringLiteral("全選択")}},
        MatchCase{"BlanksAroundAreIgnored", QStringLiteral(" 中断 "), {QStringLiteral("中断")}},
        MatchCase{"Nothing", QStringLiteral("ＢＭ"), {}},
        MatchCase{"EmptyShowsAll",
                  QString(),
                  {QStringLiteral("AND検索"), QStringLiteral("OR検索"), QStringLiteral("検索開始"),
                   QStringLiteral("中断"), QStringLiteral("ファイルの選択"), QStringLiteral("全選択")}}),
    [](const auto& param) { return std::string(param.param.name); });

// searchSections splits the query at blanks, full-width ones included. It keeps a section only if
// that section holds every word somewhere in its title, body or keywords. Title hits come before
// the rest, and the rest stay in document order: 検索 gives 2 (title) before 1 and 4. A query of
// only blanks finds nothing.
TEST_F(ParsedFixture, FullTextSearchNeedsEveryWordAndPutsTitleMatchesFirst) {
  struct Case {
    QString query;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {QStringLiteral("検索開始"), {1, 2}},         // a link text and a body, in document order
      {QStringLiteral("検索"), {2, 1, 4}},          // section 2 has it in its title; 4 in a keyword
      {QStringLiteral("ｏｒ"), {2, 4}},             // keyword ＯＲ検索, body "OR": width and case folded
      {QStringLiteral("検索開始　押します"), {2}},  // a full-width blank separates words too
      {QStringLiteral("二行目 ファイル"), {}},      // every word must be in one section
      {QStringLiteral("   "), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(searchSections(doc, c.query), c.expected) << c.query.toStdString();
  }
}

}  // namespace
