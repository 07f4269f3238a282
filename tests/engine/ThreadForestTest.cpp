// Every thread of a set of posts (the window that shows reported posts inside their threads): the same
// tops, nesting and order as the thread-tree search gives each of them, and the headers read from logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "Fixtures.h"
#include "ThreadHeaders.h"
#include "ThreadTree.h"

namespace logven::engine {
namespace {

using testing::Cat;
using testing::CrLf;
using testing::NiftyHeader;
using testing::Sj;
using Numbers = std::vector<std::uint32_t>;

PostRecord R(std::uint32_t number, std::uint32_t parent = kNoParent, std::uint32_t group = 0) {
  PostRecord r;
  r.messageNumber = number;
  r.parentNumber = parent;
  r.group = group;
  return r;
}

// The answers of a post (or the tops, for kNoParent) as record indexes.
Numbers Answers(const ReplyForest& f, std::uint32_t post) {
  if (post == kNoParent) return f.tops;
  return Numbers(f.order.begin() + f.childBegin[post], f.order.begin() + f.childBegin[post] + f.childCount[post]);
}

TEST(ReplyForest, TheWorkedExampleOfTwoFilesAndTwoRNos) {
  // A.LOG: 100, 101 (100), 102 (101), 103 (100), 104 of RNo 3; B.LOG: 105 (102) of RNo 3, 106 (100) of
  // RNo 4, whose parent is no post of its RNo: it is a top.
  const std::vector<PostRecord> records{R(100), R(101, 100), R(102, 101),   R(103, 100),
                                        R(104), R(105, 102), R(106, 100, 1)};
  const ReplyForest f = BuildReplyForest(records);
  EXPECT_EQ(Answers(f, kNoParent), (Numbers{0, 4, 6}));
  EXPECT_EQ(Answers(f, 0), (Numbers{1, 3}));
  EXPECT_EQ(Answers(f, 1), (Numbers{2}));
  EXPECT_EQ(Answers(f, 2), (Numbers{5}));
  EXPECT_EQ(Answers(f, 4), Numbers{});
}

TEST(ReplyForest, CopiesOfANumberAndASelfAnswerAsTheSearchTakesThem) {
  // The tree the thread-tree search builds from 0: 0 takes 1, 3, 6, 7; the copy 6 of 101 finds its
  // answers taken by 1; the answers are in the order of report (the copy taken later first).
  const std::vector<PostRecord> records{R(100), R(101, 100), R(102, 101), R(103, 100),
                                        R(104), R(105, 102), R(101, 100), R(100, 100)};
  const ReplyForest f = BuildReplyForest(records);
  EXPECT_EQ(Answers(f, kNoParent), (Numbers{0, 4}));
  EXPECT_EQ(Answers(f, 0), (Numbers{7, 6, 1, 3}));
  EXPECT_EQ(Answers(f, 1), (Numbers{2}));
  EXPECT_EQ(Answers(f, 6), Numbers{});
  EXPECT_EQ(Answers(f, 7), Numbers{});
  // The search's order of report, answers before the answers below them.
  const auto report = ReportOrder(records, BuildReplyTree(records, 0));
  EXPECT_EQ(report, (std::vector<std::size_t>{7, 0, 6, 1, 2, 3, 5}));
}

TEST(ReplyForest, ARingOfAnswersIsEnteredWhereTheSearchClimbsTo) {
  // 7 answers 8 and 8 answers 7: the climb from 7 stops at 8, which becomes the top.
  const std::vector<PostRecord> records{R(7, 8), R(8, 7), R(9, 555)};
  const ReplyForest f = BuildReplyForest(records);
  EXPECT_EQ(Answers(f, kNoParent), (Numbers{1, 2}));
  EXPECT_EQ(Answers(f, 1), (Numbers{0}));
}

// On posts whose numbers are all different, each thread is exactly the tree the search builds from
// its top, nested by parent, with the answers of each post in the search's order of report.
TEST(ReplyForest, EachThreadIsTheSearchsTreeFromItsTop) {
  std::mt19937 rng(27);
  for (int round = 0; round < 200; ++round) {
    const std::uint32_t count = 1 + rng() % 60;
    Numbers numbers(count);
    for (std::uint32_t i = 0; i < count; ++i) numbers[i] = i * 3 + 1;
    std::shuffle(numbers.begin(), numbers.end(), rng);
    std::vector<PostRecord> records;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t roll = rng() % 10;
      const std::uint32_t parent = roll < 2 ? kNoParent : roll < 3 ? 2 : numbers[rng() % count];  // 2: no post
      records.push_back(R(numbers[i], parent));
    }
    const ReplyForest f = BuildReplyForest(records);
    std::vector<int> seen(count, 0);
    for (const std::uint32_t top : f.tops) {
      // The thread under top, walked depth first; every post's answers as the search orders them.
      std::vector<std::size_t> walked;
      std::function<void(std::uint32_t)> walk = [&](std::uint32_t post) {
        walked.push_back(post);
        ++seen[post];
        const Numbers answers = Answers(f, post);
        for (std::size_t k = 1; k < answers.size(); ++k)
          EXPECT_LT(records[answers[k - 1]].messageNumber, records[answers[k]].messageNumber);
        for (const std::uint32_t a : answers) {
          EXPECT_EQ(records[a].parentNumber, records[post].messageNumber);
          walk(a);
        }
      };
      walk(top);
      std::vector<std::size_t> tree = BuildReplyTree(records, top);
      std::sort(tree.begin(), tree.end());
      std::sort(walked.begin(), walked.end());
      EXPECT_EQ(walked, tree) << "round " << round;
      // A thread that does not hang from a ring: the search climbs from any of its posts to the top.
      const std::uint32_t above = records[top].parentNumber;
      const bool ring = above != kNoParent && std::any_of(records.begin(), records.end(), [&](const PostRecord& r) {
                          return r.messageNumber == above;
                        });
      for (const std::size_t post : tree) {
        if (!ring) {
          EXPECT_EQ(FindStartPost(records, records[post].messageNumber, true), top) << "round " << round;
        }
      }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(count)) << "round " << round;
  }
}

TEST(ThreadHeaders, EveryHeaderOfTheSelectedFilesWithItsPlace) {
  const std::string a = CrLf(Cat({{"intro"},
                                  NiftyHeader("00100", 3, ""),
                                  {"body"},
                                  NiftyHeader("00101", 3, "00100"),
                                  {"(3) not a header", "00102/01240 no second line"}}));
  const std::string b = CrLf(Cat({NiftyHeader("00105", 3, "00102"),
                                  NiftyHeader("00106", 4, "00100"),
                                  {"00107/01240 X", "(7 )   98/01/23 12:34  unreadable RNo"}}));
  testing::MemoryLogs logs;
  logs.files = {{"/a.log", a}, {"/b.log", b}, {"/c.log", a}};
  const std::vector<RegisteredEntry> entries{
      {"/a.log", true, "a.log"}, {"/c.log", false, "c.log"}, {"/b.log", true, "b.log"}, {"/gone.log", true, "g"}};
  const ThreadHeaders h = ReadThreadHeaders(entries, logs.Options(64));
  ASSERT_EQ(h.size(), 4u);
  EXPECT_EQ(h.paths, (std::vector<std::string>{"/a.log", "/b.log", "/gone.log"}));
  EXPECT_EQ(h.unreadable, (Numbers{2}));
  EXPECT_EQ(h.rnos, (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(h.keys, (Numbers{ThreadKey(0, 100), ThreadKey(0, 101), ThreadKey(0, 105), ThreadKey(1, 106)}));
  EXPECT_EQ(h.parents, (Numbers{kNoParent, 100, 102, 100}));
  EXPECT_EQ(h.places[2] >> ThreadHeaders::kOffsetBits, 1u);
  EXPECT_EQ(h.places[0], a.find("00100/"));
  EXPECT_EQ(h.places[1], a.find("00101/"));
  EXPECT_EQ(h.places[3], ThreadHeaders::PlaceOf(1, b.find("00106/")));
  EXPECT_EQ(h.lineKeys[1], HeaderLineKey(NiftyHeader("00101", 3, "00100")[0]));
  EXPECT_NE(h.lineKeys[0], h.lineKeys[1]);
}

TEST(ThreadHeaders, TheFieldsOfAFirstHeaderLine) {
  const std::string line = Sj("00100/01240 VEL00100  ひろし     Re: ログの 保存方法  ");
  const HeaderFields f = NiftyHeaderFields(line);
  EXPECT_EQ(f.id, "VEL00100");
  EXPECT_EQ(f.handle, Sj("ひろし"));
  EXPECT_EQ(f.title, Sj("Re: ログの 保存方法"));
  const HeaderFields shortLine = NiftyHeaderFields("00100/01240 VEL00100");
  EXPECT_EQ(shortLine.id, "VEL00100");
  EXPECT_EQ(shortLine.handle, "");
  EXPECT_EQ(shortLine.title, "");
}

}  // namespace
}  // namespace logven::engine
