// Where each reported post lands in the result file: the run gives, with every summary line that
// stands for a post, where that post's text begins in the result text; with the start of the result
// text in the written file it must point at the post's first line, in every layout.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "KeywordSearch.h"
#include "ResultFile.h"
#include "TempHome.h"
#include "ThreadSearch.h"

namespace logven::engine {
namespace {

using testing::Cat;
using testing::NiftyHeader;
using Strings = std::vector<std::string>;

struct PlacedLine {
  std::string line;
  std::uint64_t postStart;
};

struct Placed {
  std::vector<PlacedLine> lines;
  std::string file;  // the result file as written
  std::uint64_t resultTextStart = 0;
};

SearchHooks Recording(Placed& placed) {
  SearchHooks hooks;
  hooks.summaryLineAddedAt = [&placed](std::string_view line, std::uint64_t postStart) {
    placed.lines.push_back({std::string(line), postStart});
  };
  return hooks;
}

void WriteAndRead(const std::string& dir, const SearchOutput& out, Placed& placed) {
  const std::string path = ResultFilePath(dir + "/");
  std::string error;
  ASSERT_TRUE(
      WriteResultFile(path, out.summary, out.result, "1.1", {2001, 2, 3, 4, 5, 6, 7}, &error, &placed.resultTextStart))
      << error;
  placed.file = testing::readFile(path);
  EXPECT_EQ(placed.resultTextStart, placed.file.size() - out.result.size());  // the result text ends the file
}

// The lines of the file from the post start of each summary line that stands for a post.
Strings FirstLinesAtPosts(const Placed& placed, std::size_t lines) {
  Strings found;
  for (const auto& p : placed.lines) {
    if (p.postStart == kNotAPost) continue;
    std::size_t at = static_cast<std::size_t>(placed.resultTextStart + p.postStart);
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
      const std::size_t end = placed.file.find("\r\n", at);
      if (end == std::string::npos) break;
      text += (i ? "|" : "") + placed.file.substr(at, end - at);
      at = end + 2;
    }
    found.push_back(text);
  }
  return found;
}

std::string Lf(const Strings& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

TEST(PostOffsets, PointAtTheFirstLineOfEachPostInEveryLayout) {
  const std::string dir = logven::testing::makeTempDir("offsets");
  const Strings n1 = Cat({NiftyHeader("00001", 1, ""), {"abc in the body"}});
  const Strings n2 = Cat({NiftyHeader("00002", 1, ""), {"nothing"}});
  const Strings n3 = Cat({NiftyHeader("00003", 1, ""), {"x", "ABC"}});
  const struct {
    const char* name;
    HostLayout layout;
    Strings log;
    Strings firstTwoLines;  // of each reported post, as the file shows them from its post start
  } cases[] = {
      {"nifty", HostLayout::Nifty, Cat({{"top"}, n1, n2, n3}), {n1[0] + "|" + n1[1], n3[0] + "|" + n3[1]}},
      {"bm: the shown line is the second",
       HostLayout::Bm,
       {"-NUM- 1", "00001 A LONG ENOUGH SUBJECT", "abc", "-NUM- 2", "00002 ANOTHER LONG SUBJECT", "abc"},
       {"-NUM- 1|00001 A LONG ENOUGH SUBJECT", "-NUM- 2|00002 ANOTHER LONG SUBJECT"}},
      {"other",
       HostLayout::Other,
       {"00001 abc", "body", "00002 none", "00003 x", "abc"},
       {"00001 abc|body", "00003 x|abc"}},
      {"two-line blocks with file and separator lines",
       HostLayout::TwoLine,
       {"aaaaaa abc", "second", "cccccc", "dddddd abc", "last"},
       {"aaaaaa abc|second", "dddddd abc|last"}},
      {"titles", HostLayout::NiftyTitles, Cat({n1, n2}), {n1[0] + "|" + n1[1], n2[0] + "|" + n2[1]}},
  };
  for (const auto& c : cases) {
    // Two files, one with LF line ends: the offsets count the CR LF that the result text carries.
    const std::string a = testing::WriteLog(dir, "A.LOG", testing::CrLf(c.log));
    const std::string b = testing::WriteLog(dir, "B.LOG", Lf(c.log));
    const auto prepared = PrepareKeywordSearch({c.layout, "abc", ',', false, {{a, true, ""}, {b, true, ""}}, false});
    ASSERT_TRUE(prepared.ok) << c.name;
    Placed placed;
    SearchOutput out;
    RunKeywordSearch(prepared.request, Recording(placed), out);
    WriteAndRead(dir, out, placed);
    EXPECT_EQ(FirstLinesAtPosts(placed, 2), Cat({c.firstTwoLines, c.firstTwoLines})) << c.name;
    // Exactly the lines that stand for posts carry a post start: all but start, file and end lines.
    EXPECT_EQ(placed.lines.size(), 2 * c.firstTwoLines.size() + 6) << c.name;
    std::size_t posts = 0;
    for (const auto& p : placed.lines) posts += p.postStart != kNotAPost;
    EXPECT_EQ(posts, 2 * c.firstTwoLines.size()) << c.name;
    EXPECT_EQ(placed.lines.front().postStart, kNotAPost);
    EXPECT_EQ(placed.lines.back().postStart, kNotAPost);
  }
}

TEST(PostOffsets, BothHeaderLinesOfATreePostPointAtThePost) {
  const std::string dir = logven::testing::makeTempDir("offsets-tree");
  const Strings p100 = Cat({NiftyHeader("00100", 3, ""), {"body 100"}});
  const Strings p101 = Cat({NiftyHeader("00101", 3, "00100"), {"body 101"}});
  const Strings p102 = Cat({NiftyHeader("00102", 3, "00101"), {"body 102"}});
  const std::string a = testing::WriteLog(dir, "A.LOG", testing::CrLf(Cat({{"log"}, p100, p101})));
  const std::string b = testing::WriteLog(dir, "B.LOG", Lf(p102));
  const auto prepared =
      PrepareThreadSearch({HostLayout::NiftyTree, "3;102", ';', {{a, true, ""}, {b, true, ""}}, false});
  ASSERT_TRUE(prepared.ok);
  Placed placed;
  SearchOutput out;
  ASSERT_TRUE(RunThreadSearch(prepared.request, Recording(placed), out).ran);
  WriteAndRead(dir, out, placed);
  const std::string h100 = p100[0] + "|" + p100[1] + "|" + p100[2], h101 = p101[0] + "|" + p101[1] + "|" + p101[2],
                    h102 = p102[0] + "|" + p102[1] + "|" + p102[2];
  EXPECT_EQ(FirstLinesAtPosts(placed, 3), (Strings{h100, h100, h101, h101, h102, h102}));
}

}  // namespace
}  // namespace logven::engine
