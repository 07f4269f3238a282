// The threads of the tree window laid out flat: the same nesting as the engine's forest, the reported
// posts finding their headers, and only the threads with a reported post shown.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>

#include "mainwin/PostForest.h"

namespace logven::mainwin {
namespace {

using Numbers = std::vector<std::uint32_t>;

// Headers of one file: number, parent (kNoParent for none) and group of each; the line key is the
// number, the place ten bytes a header.
engine::ThreadHeaders Headers(const std::vector<std::array<std::uint32_t, 3>>& posts) {
  engine::ThreadHeaders h;
  h.paths = {"/logs/a.log"};
  for (std::size_t i = 0; i < posts.size(); ++i) {
    h.keys.push_back(engine::ThreadKey(posts[i][2], posts[i][0]));
    h.parents.push_back(posts[i][1]);
    h.places.push_back(10 * i);
    h.lineKeys.push_back(posts[i][0]);
  }
  return h;
}

// The records the engine's forest is built from.
std::vector<engine::PostRecord> Records(const engine::ThreadHeaders& h) {
  std::vector<engine::PostRecord> records(h.size());
  for (std::size_t i = 0; i < h.size(); ++i) {
    records[i].messageNumber = engine::NumberOfKey(h.keys[i]);
    records[i].parentNumber = h.parents[i];
    records[i].group = engine::GroupOfKey(h.keys[i]);
  }
  return records;
}

// The headers (their places / 10) of a node's answers, or of the shown tops.
Numbers Answers(const PostForest& f, std::optional<std::uint32_t> node) {
  Numbers out;
  if (!node) {
    for (std::size_t i = 0; i < f.topCount(); ++i) out.push_back(static_cast<std::uint32_t>(f.PlaceOf(f.Top(i)) / 10));
    return out;
  }
  for (std::uint32_t k = 0; k < f.ChildCount(*node); ++k) {
    const std::uint32_t child = f.Child(*node, k);
    EXPECT_EQ(f.Parent(child), *node);
    EXPECT_EQ(f.RowOf(child), k);
    out.push_back(static_cast<std::uint32_t>(f.PlaceOf(child) / 10));
  }
  return out;
}

TEST(PostForest, NestsAsTheEnginesForestAndShowsTheThreadsWithAReportedPost) {
  std::mt19937 twister(5);
  auto rng = [&twister] { return static_cast<std::uint32_t>(twister()); };
  for (int round = 0; round < 100; ++round) {
    std::vector<std::array<std::uint32_t, 3>> posts;
    const std::uint32_t count = 1 + rng() % 50;
    const std::uint32_t numbers = round % 2 ? 8 : 40;  // few numbers: many copies answering one post
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t roll = rng() % 10;
      posts.push_back({rng() % numbers, roll < 3 ? engine::kNoParent : rng() % numbers, rng() % 3});
    }
    engine::ThreadHeaders headers = Headers(posts);
    for (std::uint32_t i = 0; i < count; ++i) headers.lineKeys[i] = 500 + i;  // every first line its own
    const engine::ReplyForest expected = engine::BuildReplyForest(Records(headers));
    // Every other header reported, in file order.
    std::vector<PostForest::Reported> reported;
    for (std::uint32_t i = 0; i < count; i += 2) reported.push_back({1000 + i, 500 + i});
    const PostForest f(headers, reported, true);
    EXPECT_EQ(f.placedCount(), reported.size());
    EXPECT_EQ(f.nodeCount(), count);
    // Walk the shown threads; each node's answers are the engine's, in the engine's order.
    Numbers shown;
    std::function<bool(std::uint32_t)> walk = [&](std::uint32_t node) {
      const auto header = static_cast<std::uint32_t>(f.PlaceOf(node) / 10);
      const Numbers want(expected.order.begin() + expected.childBegin[header],
                         expected.order.begin() + expected.childBegin[header] + expected.childCount[header]);
      EXPECT_EQ(Answers(f, node), want) << "round " << round;
      EXPECT_EQ(f.ResultRow(node), header % 2 == 0 ? std::optional<std::uint32_t>(1000 + header) : std::nullopt);
      bool holds = header % 2 == 0;
      for (std::uint32_t k = 0; k < f.ChildCount(node); ++k) holds = walk(f.Child(node, k)) || holds;
      return holds;
    };
    for (std::size_t t = 0; t < f.topCount(); ++t) {
      EXPECT_EQ(f.Parent(f.Top(t)), PostForest::kNone);
      EXPECT_EQ(f.RowOf(f.Top(t)), t);
      EXPECT_TRUE(walk(f.Top(t))) << "a shown thread without a reported post, round " << round;
    }
    // The threads not shown are those without a reported post.
    std::size_t holding = 0;
    for (const std::uint32_t top : expected.tops) {
      std::function<bool(std::uint32_t)> holdsReported = [&](std::uint32_t r) {
        if (r % 2 == 0) return true;
        for (std::uint32_t k = 0; k < expected.childCount[r]; ++k)
          if (holdsReported(expected.order[expected.childBegin[r] + k])) return true;
        return false;
      };
      holding += holdsReported(top) ? 1 : 0;
    }
    EXPECT_EQ(f.topCount(), holding) << "round " << round;
  }
}

TEST(PostForest, ReportedPostsTakeTheFirstUntakenHeaderOfTheirLine) {
  // Two copies of 00005 (the same first line) and a thread 1 <- 2 <- 3.
  const engine::ThreadHeaders headers =
      Headers({{1, engine::kNoParent, 0}, {5, engine::kNoParent, 0}, {2, 1, 0}, {5, engine::kNoParent, 0}, {3, 2, 0}});
  for (const bool inFileOrder : {true, false}) {
    // 3 before 5 is not the order of the file: the walk gives up and the posts are looked up instead.
    const PostForest f(headers, {{7, 3}, {8, 5}, {9, 5}, {10, 77}}, inFileOrder);
    EXPECT_EQ(f.placedCount(), 3u) << inFileOrder;
    EXPECT_EQ(Answers(f, std::nullopt), (Numbers{0, 1, 3}));  // tops by number, then collection order
    EXPECT_EQ(f.ResultRow(f.Top(1)), 8u);
    EXPECT_EQ(f.ResultRow(f.Top(2)), 9u);
    const std::uint32_t two = f.Child(f.Top(0), 0);
    EXPECT_EQ(f.ResultRow(two), std::nullopt);
    EXPECT_EQ(f.ResultRow(f.Child(two, 0)), 7u);
    EXPECT_EQ(f.PathOf(two), "/logs/a.log");
  }
}

}  // namespace
}  // namespace logven::mainwin
