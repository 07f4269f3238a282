// Decoding a row for display, and the keyword highlights found in its bytes.
#include <gtest/gtest.h>

#include "RowDecoder.h"
#include "TextMatcher.h"

using namespace logven::notepad;

namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  QString shown;
  std::vector<int> byteOfChar;  // without the final entry (the row's length)
  std::vector<std::pair<int, int>> undecodable;
};

class DecodeRowTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeRowTable, ShowsEveryByteAndKnowsWhereEachCharacterCameFrom) {
  const DecodeCase& c = GetParam();
  const DecodedRow row = decodeRow(c.bytes, CharSet::ShiftJis);
  EXPECT_EQ(row.text, c.shown);
  std::vector<int> expected = c.byteOfChar;
  expected.push_back(static_cast<int>(c.bytes.size()));
  EXPECT_EQ(row.byteOfChar, expected);
  EXPECT_EQ(row.undecodable, c.undecodable);
}

const QString kMark = QString(QChar(kUndecodableMark));

INSTANTIATE_TEST_SUITE_P(
    Rows, DecodeRowTable,
    ::testing::Values(
        DecodeCase{"HalfWidthKanaAndKanji", "\xB1\xB2\x8C\x9F\x8D\xF5", QStringLiteral("ｱｲ検索"), {0, 1, 2, 4}, {}},
        // NEC row 13, NEC-selected IBM extension, IBM extension
        DecodeCase{"Extensions", "\x87\x40\xED\x40\xFA\x40\x87\x8A", QStringLiteral("①纊ⅰ㈱"), {0, 2, 4, 6}, {}},
        // "ソ" ends in 0x5C and "パ" in 'p': neither second byte stands alone
        DecodeCase{"SecondBytesThatLookLikeAscii", "\x83\x5C\\\x83p", QStringLiteral("ソ\\パ"), {0, 2, 3}, {}},
        DecodeCase{"BytesThatAreNoCharacter",
                   "a\x80\xA0\xFD"
                   "b",
                   QStringLiteral("a") + kMark + kMark + kMark + "b",
                   {0, 1, 2, 3, 4},
                   {{1, 4}}},
        // A lead byte whose next byte cannot follow it: the mark, then that byte on its own
        DecodeCase{"LeadByteWithABadSecondByte", "\x82 x", kMark + QStringLiteral(" x"), {0, 1, 2}, {{0, 1}}},
        DecodeCase{"LoneLeadByteAtTheEnd", "ok\x82", QStringLiteral("ok") + kMark, {0, 1, 2}, {{2, 3}}},
        // Fonts have no pictures of control bytes: the letters of their caret notation stand in
        DecodeCase{"ControlBytesShowTheLettersOfTheirCaretNotation",
                   std::string("a\0\t\x1B\x7F", 5),
                   QStringLiteral("a@\t[?"),
                   {0, 1, 2, 3, 4},
                   {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DecodeRow, Utf8RowsKeepTheirCharactersAndMarkBrokenSequences) {
  const DecodedRow row = decodeRow("\xE6\xA4\x9C\xF0\x9F\x98\x80\xE6\xA4z", CharSet::Utf8);
  EXPECT_EQ(row.text, QStringLiteral("検") + QString::fromUtf8("\xF0\x9F\x98\x80") + kMark + kMark + "z");
  EXPECT_EQ(row.byteOfChar, (std::vector<int>{0, 3, 3, 7, 8, 9, 10}));
  EXPECT_EQ(row.charAt(5), 1);  // inside the emoji: its first half
  EXPECT_EQ(row.charAt(10), 6);
  // A surrogate (CESU-8), an overlong form and a code point past U+10FFFF are no characters: each
  // of their bytes shows as one mark, and the text around them stays as it is.
  const std::pair<std::string, int> noCharacters[] = {
      {"\xED\xA0\x80", 3}, {"\xE0\x80\xAF", 3}, {"\xC0\xAF", 2}, {"\xF4\x90\x80\x80", 4}};
  for (const auto& [bytes, marks] : noCharacters)
    EXPECT_EQ(decodeRow("a" + bytes + "\xE6\xA4\x9C", CharSet::Utf8).text,
              QStringLiteral("a") + QString(marks, QChar(kUndecodableMark)) + QStringLiteral("検"));
}

struct SpanCase {
  const char* name;
  std::vector<std::string> words;
  std::string row;
  std::vector<std::pair<int, int>> spans;
};

class MatchSpanTable : public ::testing::TestWithParam<SpanCase> {};

TEST_P(MatchSpanTable, HighlightsWhatTheSearchWouldMatch) {
  const SpanCase& c = GetParam();
  const TextMatcher matcher(c.words, true, CharSet::ShiftJis);
  EXPECT_EQ(matchSpans(matcher, c.row), c.spans);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MatchSpanTable,
    ::testing::Values(SpanCase{"SeveralWordsInAnyAsciiCase",
                               {"zaurus", "\x8C\x9F\x8D\xF5"},
                               "Zaurus\x82\xC5\x8C\x9F\x8D\xF5 ZAURUS zaurus",
                               {{0, 6}, {8, 12}, {13, 19}, {20, 26}}},
                      SpanCase{"OverlappingWordsMerge", {"abc", "cde"}, "xabcdex", {{1, 6}}},
                      SpanCase{"NeverFromABackslashSecondByte", {"\\"}, "\x83\x5C\\", {{2, 3}}},
                      SpanCase{"NeverFromALetterSecondByte", {"p", "PA"}, "\x83pa\x83P pa", {{6, 8}}},
                      // Full-width letters are other characters, not letters in another case
                      SpanCase{"FullWidthLettersAreNotFolded", {"\x82\x60"}, "\x82\x81\x82\x60", {{2, 4}}},
                      // A second byte never folds, in the longest word at a hit either: ャ is not ア
                      SpanCase{"NeverALetterSecondByteInTheLongestWord", {"z", "z\x83\x41"}, "z\x83\x61", {{0, 1}}},
                      SpanCase{"NoWords", {}, "anything", {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MatchSpans, Utf8TextsAndLetterCaseThatCounts) {
  // In UTF-8 every ASCII letter is a character of its own, even after a byte in Shift-JIS's lead range.
  const TextMatcher utf8({"\xE3\x81\x82"
                          "a"},
                         true, CharSet::Utf8);  // あa
  EXPECT_EQ(matchSpans(utf8,
                       "\xE3\x81\x82"
                       "A \xE3\x81\x82"
                       "a"),
            (std::vector<std::pair<int, int>>{{0, 4}, {5, 9}}));
  const TextMatcher exact({"Ab"}, false, CharSet::ShiftJis);
  EXPECT_EQ(matchSpans(exact, "ab Ab AB"), (std::vector<std::pair<int, int>>{{3, 5}}));
  const TextMatcher exactUtf8({"Ab"}, false, CharSet::Utf8);
  EXPECT_EQ(matchSpans(exactUtf8, "AB ab Ab"), (std::vector<std::pair<int, int>>{{6, 8}}));
}

}  // namespace
