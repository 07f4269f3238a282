#include <gtest/gtest.h>

#include "AsciiCase.h"
#include "Fixtures.h"

namespace logven::engine {
namespace {

TEST(AsciiCase, OnlyAsciiLettersFold) {
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {"Software\\VELKO RODA32", "SOFTWARE\\velko roda32", true},
      {"ProgMan", "PROGMAN", true},
      {"", "", true},
      {"PROGMAN", "PROGMA", false},
      {"@[\\]^_", "`{|}~\x7F", false},                    // the bytes 0x20 apart from the letters' neighbours
      {"\xC4", "\xE4", false},                            // Latin-1 capital and small A with diaeresis
      {"\xC3\x84", "\xC3\xA4", false},                    // the same in UTF-8
      {testing::Sj("ＡＢ"), testing::Sj("ａｂ"), false},  // full-width letters
  };
  for (const auto& c : cases) EXPECT_EQ(SameIgnoringAsciiCase(c.a, c.b), c.same) << c.a << " / " << c.b;
  EXPECT_EQ(AsciiLower("Unin_VELKO000 \xC4\xC3\x84"), "unin_velko000 \xC4\xC3\x84");
}

}  // namespace
}  // namespace logven::engine
