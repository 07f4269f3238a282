/*
 * Runs findText over a table of cases, each a text, a needle, a start position and options, and
 * checks the position found and whether the search wrapped round. One parameterised test reads
 * every case, and each case's name field names its instance. As the cases show, default options
 * ignore letter case and wrap. A start beyond the end is clamped: from 999 in the 25-character
 * text nothing follows, so the search wraps and finds 結果 at 17.
 */
#include "FindText.h"

#include <gtest/gtest.h>

using namespace logven::notepad;

namespace {

struct FindCase {
  // Becomes the test's name through the generator below, so it must be unique and hold only
  // letters, digits or underscores.
  const char* name;
  QString text;
  QString needle;
  qsizetype from;
  // In the cases the braces read as case-sensitive, backward, wrap.
  FindOptions options;
  // -1 when nothing matches, and wrapped is then false.
  qsizetype expected;
  bool wrapped;
};

class FindTable : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTable, FindsTheExpectedMatch) {
  const FindCase& c = GetParam();
  // Backward, a match may end right at from: from 17 finds 検索 at 15, and from 15 finds the one at
  // 6.
  const FindMatch match = findText(c.text, c.needle, c.from, c.options);
  EXPECT_EQ(match.position, c.expected);
  EXPECT_EQ(match.wrapped, c.wrapped);
}

const QString kText = QStringLiteral("NIFTY 検索 nifty\n検索結果 Nifty");
// "検索" at 6 and 15, "nifty" in any case at 0, 9 and 20; 25 characters.

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTable,
    ::testing::Values(
        FindCase{"ForwardFromStart", kText, QStringLiteral("検索"), 0, {}, 6, false},
        FindCase{"ForwardSkipsTheCurrentMatch", kText, QStringLiteral("検索"), 8, {}, 15, false},
        FindCase{"IgnoresCaseByDefault", kText, QStringLiteral("nifty"), 0, {}, 0, false},
        FindCase{"CaseSensitive", kText, QStringLiteral("nifty"), 0, {true, false, true}, 9, false},
        FindCase{"WrapsToTheStart", kText, QStringLiteral("NIFTY"), 21, {true, false, true}, 0, true},
        FindCase{"NoWrapNoMatch", kText, QStringLiteral("NIFTY"), 21, {true, false, false}, -1, false},
        FindCase{
            "BackwardTakesAMatchEndingAtTheCursor", kText, QStringLiteral("検索"), 17, {false, true, true}, 15, false},
        FindCase{"BackwardFromAMatchStartFindsTheOneBefore",
                 kText,
                 QStringLiteral("検索"),
                 15,
                 {false, true, true},
                 6,
                 false},
        FindCase{"BackwardFromTheEndTakesTheLast",
                 kText,
                 QStringLiteral("nifty"),
                 kText.size(),
                 {false, true, true},
                 20,
                 false},
        FindCase{"BackwardWrapsToTheEnd", kText, QStringLiteral("Nifty"), 3, {true, true, true}, 20, true},
        FindCase{"Absent", kText, QStringLiteral("ＢＭ"), 0, {}, -1, false},
        FindCase{"EmptyNeedle", kText, QString(), 0, {}, -1, false},
        FindCase{"NeedleLongerThanText", QStringLiteral("ab"), QStringLiteral("abc"), 0, {}, -1, false},
        FindCase{"FromBeyondTheEndIsClamped", kText, QStringLiteral("結果"), 999, {}, 17, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
