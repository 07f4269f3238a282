#include <gtest/gtest.h>

#include "mainwin/KeywordHistory.h"

using logven::mainwin::AddToHistory;
using logven::mainwin::HistoryLimit;
using logven::mainwin::SameHistoryEntry;
using History = std::vector<std::string>;

namespace {
History numbered(int n) {
  History h;
  for (int i = 0; i < n; ++i) h.push_back("K" + std::to_string(i));
  return h;
}
}  // namespace

TEST(KeywordHistoryTest, CaseInsensitiveEntryMovesToTheTop) {
  History h{"XYZ", "abc"};
  AddToHistory(h, "ABC");
  EXPECT_EQ(h, (History{"ABC", "XYZ"}));

  History empty;
  AddToHistory(empty, "A");
  EXPECT_EQ(empty, History{"A"});
}

// The history folds exactly what the search folds: ASCII letters only. Full-width letters find
// different posts, so they are different entries.
TEST(KeywordHistoryTest, EntriesAreTheSameExactlyWhenTheSearchFoldsThemAlike) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"abc,Def", "ABC,DEF", true},
      {"\x82\x81\x82\x82\x82\x83", "\x82\x60\x82\x61\x82\x62", false},  // ａｂｃ and ＡＢＣ
      {"\x82\x81x", "\x82\x81X", true},                                 // ａx and ａX
      {"\x83\x8D", "\x83\x8D\x83\x4F", false},                          // ロ and ログ
      {"\x83\x61", "\x83\x41", false},  // a second byte in the range of a-z is no letter
      {"\xB1"
       "a",
       "\xB1"
       "A",
       true},  // half-width katakana is one byte: the letter after it folds
  };
  for (const Case& c : cases) EXPECT_EQ(SameHistoryEntry(c.a, c.b), c.same) << c.a << " / " << c.b;

  History h{"\x82\x81\x82\x82\x82\x83"};
  AddToHistory(h, "\x82\x60\x82\x61\x82\x62");
  EXPECT_EQ(h, (History{"\x82\x60\x82\x61\x82\x62", "\x82\x81\x82\x82\x82\x83"}));
}

TEST(KeywordHistoryTest, LimitDropsOneEntryAtMost) {
  struct Case {
    int before;
    std::string entry;
    int after;
    std::string last;
  };
  const Case cases[] = {
      {20, "NEW", 20, "K18"},  // full: the oldest goes
      {20, "k5", 20, "K19"},   // already there: moves to the top, nothing else goes
      {25, "NEW", 25, "K23"},  // longer list from the file: shrinks by one at most
      {3, "NEW", 4, "K2"},
  };
  for (const auto& c : cases) {
    History h = numbered(c.before);
    AddToHistory(h, c.entry);
    EXPECT_EQ(static_cast<int>(h.size()), c.after) << c.entry << " " << c.before;
    EXPECT_EQ(h.front(), c.entry);
    EXPECT_EQ(h.back(), c.last);
  }
  EXPECT_EQ(HistoryLimit, 20);
}
