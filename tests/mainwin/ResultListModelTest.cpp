// The result list's storage: lines and numbers come back as they were added, across the small first
// blocks, the large ones, and a line longer than any block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwin/ListBlocks.h"
#include "mainwin/ResultListModel.h"

namespace logven::mainwin {
namespace {

TEST(ResultListModel, LinesComeBackAcrossBlocks) {
  ResultListModel model;
  std::vector<std::string> added;
  for (int i = 0; i < 200000; ++i) {
    // Lengths from 0 to 96 bytes, with bytes that differ from line to line.
    added.push_back(std::string(static_cast<std::size_t>(i % 97), static_cast<char>('!' + i % 90)));
    if (i == 1234) added.back() = std::string(5u << 20, '\x81');  // longer than the largest block
    model.AppendLine(added.back());
  }
  ASSERT_EQ(model.lineCount(), added.size());
  for (std::size_t i = 0; i < added.size(); ++i) ASSERT_EQ(model.Line(i), added[i]) << "line " << i;
  EXPECT_EQ(model.rowCount(), 0);  // not announced yet
  EXPECT_TRUE(model.Flush());
  EXPECT_EQ(model.rowCount(), 200000);
  model.Clear();
  EXPECT_EQ(model.lineCount(), 0u);
  model.AppendLine("again");
  EXPECT_EQ(model.Line(0), "again");
}

TEST(BlockArray, NumbersComeBackAcrossBlocks) {
  BlockArray<std::uint64_t> numbers;
  constexpr std::uint64_t kCount = 3000000;  // past the small blocks and several large ones
  for (std::uint64_t i = 0; i < kCount; ++i) numbers.push_back(i * 7919);
  ASSERT_EQ(numbers.size(), kCount);
  for (std::uint64_t i = 0; i < kCount; ++i) ASSERT_EQ(numbers[i], i * 7919) << "item " << i;
  numbers.clear();
  EXPECT_EQ(numbers.size(), 0u);
  numbers.push_back(5);
  EXPECT_EQ(numbers[0], 5u);
}

}  // namespace
}  // namespace logven::mainwin
