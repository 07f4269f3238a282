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

TEST(KeywordHistoryTest, LettersOfEveryWidthFoldAndKanaDoNot) {
  // Full-width ａｂｃ vs ＡＢＣ (Shift-JIS 0x8281.. / 0x8260..) are the same entry.
  EXPECT_TRUE(SameHistoryEntry("\x82\x81\x82\x82\x82\x83", "\x82\x60\x82\x61\x82\x62"));
  // ロ vs ログ: different entries; a trail byte in the a-z range is not a letter.
  EXPECT_FALSE(SameHistoryEntry("\x83\x8D", "\x83\x8D\x83\x4F"));
  EXPECT_FALSE(SameHistoryEntry("\x83\x61", "\x83\x41"));  // ダ vs ア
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
