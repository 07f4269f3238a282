// The summary on standard output: lines converted into one buffer and written in blocks give exactly
// what each line gives alone, broken characters included.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "SummaryOutput.h"
#include "shiftjis/ShiftJisText.h"

namespace logven::cli {
namespace {

std::string Written(const std::vector<std::string>& lines, bool lineByLine) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  {
    SummaryOutput out(file, lineByLine);
    for (const auto& line : lines) out.Add(line);
  }
  std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  EXPECT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
  std::fclose(file);
  return text;
}

std::string OneByOne(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += shiftjis::ShiftJisToUtf8(line) + "\n";
  return text;
}

TEST(SummaryOutput, BlocksGiveWhatLineByLineGives) {
  std::mt19937 random(7);
  // Bytes a log line can hold (no line end, no NUL), weighted towards first bytes of characters.
  const std::string alphabet = std::string("aZ09 /()[]-\x5C\x7F\xA0\xB1\xDF\xFD\xFE\xFF") +
                               "\x81\x82\x83\x88\x8C\x95\x9F\xE0\xEA\xFC\x40\x5C\x7E\x80";
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> lines;
    const int count = 1 + static_cast<int>(random() % 4000);
    for (int i = 0; i < count; ++i) {
      std::string line;
      const int length = static_cast<int>(random() % 60);
      for (int j = 0; j < length; ++j) line += alphabet[random() % alphabet.size()];
      lines.push_back(line);
    }
    const std::string expected = OneByOne(lines);
    ASSERT_EQ(Written(lines, false), expected) << "round " << round;
    ASSERT_EQ(Written(lines, true), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace logven::cli
