// The post under the cursor in a NIFTY result file.
#include <gtest/gtest.h>

#include "PostNumber.h"

using namespace logven::notepad;

namespace {

// Lines before the second START header get no number, including the result-list line under the
// first one. Inside the run, each line takes the five-digit number from the nearest header above
// it. The END line gets none.
TEST(PostNumber, EachLineBelongsToTheNearestHeaderAboveItWithinTheRun) {
  const std::string lines[] = {
      "ログベン V1.1 by VELKO",                               // 0
      "",                                                     // 1
      "[START - NIFTY／OR検索：LOG]",                         // 2
      "00100/01240 VEL00100  ひろし     ログの保存方法",      // 3: a result-list line, no post
      "",                                                     // 4
      "[START - NIFTY／OR検索：LOG]",                         // 5
      "00100/01240 VEL00100  ひろし     ログの保存方法",      // 6
      "(3)    98/01/23 12:34        ひろし",                  // 7
      "本文",                                                 // 8
      "",                                                     // 9
      "00101/01240 VEL00101  けいこ     Re: ログの保存方法",  // 10
      "(3)    98/01/23 12:34  00100 けいこ",                  // 11
      "月ごとに",                                             // 12
      "[END - NIFTY／OR検索：LOG - 2]",                       // 13
  };
  const char* expected[] = {"", "", "", "", "", "", "00100", "00100", "00100", "00100", "00101", "00101", "00101", ""};
  std::string text;
  std::vector<std::int64_t> starts;
  for (const std::string& line : lines) {
    // Each offset is recorded before its line and its CR LF are appended, so each query points at
    // the first byte of a line.
    starts.push_back(static_cast<std::int64_t>(text.size()));
    text += line + "\r\n";
  }
  const MemorySource source(text);
  for (std::size_t i = 0; i < std::size(lines); ++i)
    EXPECT_EQ(niftyMessageNumberAt(source, starts[i]), expected[i]) << "line " << i;
}

}  // namespace
