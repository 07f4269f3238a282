/*
 * Checks the thread-tree helpers on in-memory PostRecord lists: FindStartPost climbing or not,
 * BuildReplyTree taking replies breadth-first with each record once, ReportOrder, large inputs,
 * and FiveDigitNumber.
 */
#include <gtest/gtest.h>

#include "ThreadTree.h"

namespace logven::engine {
namespace {

// A record with a number, a parent that defaults to none, and file 0.
PostRecord R(std::uint32_t number, std::uint32_t parent = kNoParent, std::uint32_t file = 0) {
  return {number, parent, file};
}

TEST(ThreadTree, ClimbsToTheTopAndStopsInACircle) {
  const std::vector<PostRecord> records{R(100), R(101, 100), R(102, 101), R(7, 8), R(8, 7), R(9, 555)};
  // Results are indices into records: climbing from 102 ends at 100, index 0, while false keeps
  // 102's own index 2.
  EXPECT_EQ(FindStartPost(records, 102, true), 0u);
  EXPECT_EQ(FindStartPost(records, 102, false), 2u);
  EXPECT_EQ(FindStartPost(records, 7, true), 4u);  // 7 -> 8 -> back at 7: stops at 8
  EXPECT_EQ(FindStartPost(records, 9, true), 5u);  // parent not collected: the post is the top
  EXPECT_EQ(FindStartPost(records, 55, true), std::nullopt);
  EXPECT_EQ(FindStartPost(records, kMessageNumbers, true), std::nullopt);
}

TEST(ThreadTree, BreadthFirstInCollectionOrderEachPostOnce) {
  // 100 <- 101, 103 ; 101 <- 102 ; 102 <- 105 ; a duplicate 101 finds no children left
  const std::vector<PostRecord> records{R(100), R(101, 100), R(102, 101), R(103, 100),
                                        R(104), R(105, 102), R(101, 100), R(100, 100)};
  // From index 0, the replies in collection order are 101 (1), 103 (3), the copy of 101 (6) and
  // 100 (7), then 102 (2), then 105 (5). ReportOrder sorts by number, putting the later index
  // first among equal numbers.
  EXPECT_EQ(BuildReplyTree(records, 0), (std::vector<std::size_t>{0, 1, 3, 6, 7, 2, 5}));
  EXPECT_EQ(ReportOrder(records, BuildReplyTree(records, 0)), (std::vector<std::size_t>{7, 0, 6, 1, 2, 3, 5}));
}

TEST(ThreadTree, DeepAndWideTreesStayLinear) {
  std::vector<PostRecord> chain;
  for (std::uint32_t i = 0; i < 99999; ++i) chain.push_back(R(i, i == 0 ? kNoParent : i - 1));
  EXPECT_EQ(BuildReplyTree(chain, 0).size(), 99999u);
  // two million answers to one post and a hundred thousand copies of that post
  std::vector<PostRecord> wide;
  for (int i = 0; i < 100000; ++i) wide.push_back(R(1));
  for (int i = 0; i < 2000000; ++i) wide.push_back(R(static_cast<std::uint32_t>(2 + i % 90000), 1));
  EXPECT_EQ(BuildReplyTree(wide, 0).size(), 2000001u);
}

TEST(FiveDigitNumber, OnlyFiveDigits) {
  EXPECT_EQ(FiveDigitNumber("00102"), 102u);
  EXPECT_EQ(FiveDigitNumber("/////"), std::nullopt);
  EXPECT_EQ(FiveDigitNumber("0102"), std::nullopt);
  EXPECT_EQ(FiveDigitNumber("000-5"), std::nullopt);
}

}  // namespace
}  // namespace logven::engine
