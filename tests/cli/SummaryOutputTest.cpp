// The summary on standard output: lines converted by the table and written in blocks give exactly
// what the converter gives for each line alone, broken characters included.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "ShiftJisTable.h"
#include "SummaryOutput.h"
#include "TextConvert.h"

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
  for (const auto& line : lines) text += ShiftJisToUtf8(line) + "\n";
  return text;
}

TEST(ShiftJisTable, GivesWhatTheConverterGivesOrNothing) {
  const ShiftJisTable table;
  // Every byte alone and every first byte with every second byte, inside a line and at its end,
  // with a first byte left alone at the end too.
  std::vector<std::string> lines;
  for (int a = 1; a < 256; ++a) {
    if (a == '\n' || a == '\r') continue;
    lines.push_back({static_cast<char>(a)});
    lines.push_back({'x', static_cast<char>(a), 'y'});
    for (int b = 1; b < 256; ++b) {
      if (b == '\n' || b == '\r') continue;
      lines.push_back({static_cast<char>(a), static_cast<char>(b)});
      lines.push_back({'x', static_cast<char>(a), static_cast<char>(b), '\x83'});
    }
  }
  for (const auto& line : lines) {
    std::string out = "kept";
    if (table.Append(line, out)) {
      ASSERT_EQ(out, "kept" + ShiftJisToUtf8(line)) << testing::PrintToString(line);
    } else {
      ASSERT_EQ(out, "kept");
    }
  }
  // Japanese text is answered by the table, not left to the converter.
  std::string out;
  EXPECT_TRUE(table.Append("\x8C\x9F\x8D\xF5 \x95\x5C abc \xB1\xB2", out));
  EXPECT_EQ(out, "\xE6\xA4\x9C\xE7\xB4\xA2 \xE8\xA1\xA8 abc \xEF\xBD\xB1\xEF\xBD\xB2");  // 検索 表 abc ｱｲ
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
