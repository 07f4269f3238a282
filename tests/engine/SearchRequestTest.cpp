/*
 * Checks how a search request is built from what the keyword box holds. The keyword text is split
 * on the chosen separator, and stored numbers are read by one decimal rule. A failing request
 * stops at the first of several checks, each naming the change to the file selection it asks for.
 * A prepared request carries its keywords, keyword text and heading, and these tests also check
 * the failure messages and the layout names. Entries builds registered logs, so each case gives
 * only which files are selected.
 */
#include <gtest/gtest.h>

#include "DecimalInt.h"
#include "Fixtures.h"
#include "SearchRequest.h"

namespace logven::engine {
namespace {

using testing::Sj;

// Entry i gets the path /logs/F<i>.LOG and selection selected[i], in order, with an empty display
// name; so Entries({false, true, false}) puts /logs/F2.LOG third.
std::vector<RegisteredEntry> Entries(std::vector<bool> selected) {
  std::vector<RegisteredEntry> entries;
  for (std::size_t i = 0; i < selected.size(); ++i)
    entries.push_back({"/logs/F" + std::to_string(i) + ".LOG", selected[i], ""});
  return entries;
}

// Only empty pieces are dropped: in "ABC,,X Y, DEF" the double comma yields one empty piece, while
// the blanks in "X Y" and " DEF" stay. A separator other than the one given is plain text, so
// "A,B" split on ';' is one piece.
TEST(SplitKeywords, DropsEmptyPiecesAndKeepsBlanks) {
  const struct {
    std::string text;
    char sep;
    std::vector<std::string> pieces;
  } cases[] = {
      {"ABC,,X Y, DEF", ',', {"ABC", "X Y", " DEF"}},
      {",,,", ',', {}},
      {"A,B", ';', {"A,B"}},
      {"A;B;", ';', {"A", "B"}},
      {Sj("Ａ，Ｂ；Ｃ"), ',', {Sj("Ａ，Ｂ；Ｃ")}},  // full-width comma and semicolon never separate
      {"", ',', {}},
      {" ", ',', {" "}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitKeywords(c.text, c.sep), c.pieces) << c.text;
}

// Every stored number (the version, the window's settings) and every message number is read by this
// one rule.
TEST(DecimalInt32, BlanksBeforeASignAndDigitsInThe32BitRange) {
  // Accepted: leading spaces only (a tab fails), at most one sign, then ASCII digits to the very
  // end, within the signed 32-bit range. The minimum is written as -2147483647 - 1 because the
  // literal 2147483648 does not fit an int before negation.
  const struct {
    std::string text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"11", 11},
      {"011", 11},
      {" 11", 11},
      {"  12", 12},
      {"+11", 11},
      {"-3", -3},
      {"0", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"x1", std::nullopt},
      {"1x", std::nullopt},
      {"11 ", std::nullopt},
      {"1 1", std::nullopt},
      {"1.5", std::nullopt},
      {"\t11", std::nullopt},
      {"0x1F", std::nullopt},
      {Sj("１１"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalInt32(c.text), c.value) << '"' << c.text << '"';
}

// failure is compared only when ok is false; selection is compared in every case.
struct PrepareCase {
  const char* name;
  HostLayout layout;
  std::string text;
  char sep;
  bool matchAll;
  std::vector<bool> selected;
  bool selectAll;
  bool ok;
  RequestFailure failure;
  SelectionChange selection;
};

// The cases pin the order of checks. A wholly empty text fails NoKeyword before files are looked
// at, but ",,," passes that check and fails NoKeyword only after files exist and one is selected.
// With none selected, it fails NoSelectedFile and asks to select the first. selectAll turns that
// case into SelectAll, yet still fails without keywords; the titles layout needs no keyword but
// still needs files.
TEST(PrepareKeywordSearch, FailuresComeInOrder) {
  const PrepareCase cases[] = {
      {"empty text before files",
       HostLayout::Nifty,
       "",
       ',',
       false,
       {},
       false,
       false,
       RequestFailure::NoKeyword,
       SelectionChange::None},
      {"no files",
       HostLayout::Nifty,
       "abc",
       ',',
       false,
       {},
       false,
       false,
       RequestFailure::NoRegisteredFiles,
       SelectionChange::None},
      {"none selected",
       HostLayout::Nifty,
       "abc",
       ',',
       false,
       {false, false},
       false,
       false,
       RequestFailure::NoSelectedFile,
       SelectionChange::SelectFirst},
      {"only separators after file checks",
       HostLayout::Nifty,
       ",,,",
       ',',
       false,
       {true},
       false,
       false,
       RequestFailure::NoKeyword,
       SelectionChange::None},
      {"only separators, none selected",
       HostLayout::Nifty,
       ",,,",
       ',',
       false,
       {false},
       false,
       false,
       RequestFailure::NoSelectedFile,
       SelectionChange::SelectFirst},
      {"select all",
       HostLayout::Nifty,
       "abc",
       ',',
       false,
       {false, false},
       true,
       true,
       RequestFailure::NoKeyword,
       SelectionChange::SelectAll},
      {"select all still needs keywords",
       HostLayout::Bm,
       ";;",
       ';',
       true,
       {false},
       true,
       false,
       RequestFailure::NoKeyword,
       SelectionChange::SelectAll},
      {"titles need no keyword",
       HostLayout::NiftyTitles,
       "",
       ',',
       true,
       {true},
       false,
       true,
       RequestFailure::NoKeyword,
       SelectionChange::None},
      {"titles still need files",
       HostLayout::NiftyTitles,
       "",
       ',',
       false,
       {},
       false,
       false,
       RequestFailure::NoRegisteredFiles,
       SelectionChange::None},
  };
  for (const auto& c : cases) {
    const PreparedSearch p =
        PrepareKeywordSearch({c.layout, c.text, c.sep, c.matchAll, Entries(c.selected), c.selectAll});
    EXPECT_EQ(p.ok, c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(p.failure, c.failure) << c.name;
    }
    EXPECT_EQ(p.selection, c.selection) << c.name;
  }
}

// Single-byte letters are raised to upper case while full-width text such as ログ stays. The keyword
// text rejoins the pieces with the separator used. The heading is the layout name, ／, OR or AND by
// matchAll, then that text; the titles layout has no keywords and its heading carries none.
TEST(PrepareKeywordSearch, BuildsKeywordsTextAndHeading) {
  const struct {
    HostLayout layout;
    std::string text;
    char sep;
    bool matchAll;
    std::vector<std::string> keywords;
    std::string keywordText;
    std::string heading;
  } cases[] = {
      {HostLayout::Nifty,
       "abc,,x y, def",
       ',',
       false,
       {"ABC", "X Y", " DEF"},
       "ABC,X Y, DEF",
       Sj("NIFTY／OR検索：ABC,X Y, DEF")},
      {HostLayout::Bm, "a;b", ';', true, {"A", "B"}, "A;B", Sj("BM／AND検索：A;B")},
      {HostLayout::Other, "a,b", ';', false, {"A,B"}, "A,B", Sj("その他／OR検索：A,B")},
      {HostLayout::TwoLine,
       Sj("ログ,log"),
       ',',
       true,
       {Sj("ログ"), "LOG"},
       Sj("ログ,LOG"),
       Sj("2Line／AND検索：ログ,LOG")},
      {HostLayout::NiftyTitles, "abc", ',', true, {}, "", Sj("NIFﾀｲﾄﾙのみ")},
  };
  for (const auto& c : cases) {
    const PreparedSearch p = PrepareKeywordSearch({c.layout, c.text, c.sep, c.matchAll, Entries({true}), false});
    ASSERT_TRUE(p.ok) << c.text;
    EXPECT_EQ(p.request.keywords, c.keywords);
    EXPECT_EQ(p.request.keywordText, c.keywordText);
    EXPECT_EQ(p.request.heading, c.heading);
    EXPECT_EQ(p.request.layout, c.layout);
    EXPECT_EQ(p.request.matchAll, c.matchAll);
  }
}

// Select-all marks every entry in the request itself and keeps their count and order.
TEST(PrepareKeywordSearch, SelectAllMarksEveryEntryOfTheRequest) {
  const PreparedSearch p =
      PrepareKeywordSearch({HostLayout::Nifty, "x", ',', false, Entries({false, true, false}), true});
  ASSERT_TRUE(p.ok);
  for (const auto& e : p.request.entries) EXPECT_TRUE(e.selected) << e.path;
  ASSERT_EQ(p.request.entries.size(), 3u);
  EXPECT_EQ(p.request.entries[2].path, "/logs/F2.LOG");
}

// The two messages about the RNo number quote the active separator, so ';' gives "RNo;番号" and ','
// gives "RNo,番号".
TEST(RequestFailureMessage, TextsAndSeparator) {
  EXPECT_EQ(RequestFailureMessage(RequestFailure::NoKeyword, ','), Sj("サーチする文字を入力して下さい"));
  EXPECT_EQ(RequestFailureMessage(RequestFailure::NoRegisteredFiles, ','),
            Sj("サーチ対象ファイルが選択されていません"));
  EXPECT_EQ(RequestFailureMessage(RequestFailure::NoSelectedFile, ','), Sj("サーチするファイルを選択して下さい"));
  EXPECT_EQ(RequestFailureMessage(RequestFailure::NoNumber, ';'), Sj("検索番号を入力して下さい（RNo;番号）"));
  EXPECT_EQ(RequestFailureMessage(RequestFailure::NumberNotFound, ','), Sj("検索番号が存在しませんでした（RNo,番号）"));
  EXPECT_EQ(RequestFailureMessage(RequestFailure::NumberLost, ','),
            Sj("検索番号が見つからなくなってしまいました・・・\n強制終了します。"));
  EXPECT_TRUE(FailureFocusesKeywordBox(RequestFailure::NoKeyword));
  EXPECT_FALSE(FailureFocusesKeywordBox(RequestFailure::NoSelectedFile));
}

// Names match regardless of case and must match exactly, so a trailing blank fails. A digit names
// a layout by its index, so "4" is NiftyTitles; the array's order follows the enum's values.
TEST(HostLayoutNames, NamesIndexesAndCase) {
  EXPECT_EQ(HostLayoutFromName("niftychildtree"), HostLayout::NiftyChildTree);
  EXPECT_EQ(HostLayoutFromName("TWOLINE"), HostLayout::TwoLine);
  EXPECT_EQ(HostLayoutFromName("4"), HostLayout::NiftyTitles);
  EXPECT_EQ(HostLayoutFromName("7"), std::nullopt);
  EXPECT_EQ(HostLayoutFromName("Nifty "), std::nullopt);
  const char* names[] = {"Nifty", "Bm", "Other", "TwoLine", "NiftyTitles", "NiftyTree", "NiftyChildTree"};
  for (int i = 0; i < kHostLayoutCount; ++i) EXPECT_EQ(HostLayoutFromName(names[i]), static_cast<HostLayout>(i));
}

}  // namespace
}  // namespace logven::engine
