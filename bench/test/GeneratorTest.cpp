/*
 * Tests the benchmark generator by building small corpora in temporary directories, reading them
 * back with the check:: reader and recounting what the manifest claims. The parameterised test
 * runs over each layout, each line end, several file counts and two pairs of unusual planted
 * words, and compares byte, line, post and line-count figures with the manifest. Other tests cover
 * the rules of checkAsciiWord, the NIFTY reply trees against the tree probe, and byte-for-byte
 * determinism for a given seed.
 */
#include "Corpus.h"
#include "Keywords.h"
#include "LogReader.h"
#include "TempHome.h"
#include "Vocabulary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace logven::bench;
using logven::testing::makeTempDir;
using logven::testing::readFile;

namespace {

// High plant rates so that a small set holds every kind of planted word many times.
PlantRates denseRates() {
  PlantRates r;
  // These are parts per million, so 40'000 plants word1 in about 4% of posts.
  r.word1 = 40'000;
  r.word2 = 30'000;
  r.pair = 20'000;
  r.japanese = 40'000;
  r.asciiDecoy = 30'000;
  r.japaneseDecoy = 30'000;
  return r;
}

CorpusOptions smallSet(Layout layout, LineEnd eol, int files, const std::string& dir) {
  CorpusOptions o;
  o.layout = layout;
  // 600 KiB, that is 614400 bytes, with a fixed seed so that any failure reproduces.
  o.bytes = 600u << 10;
  o.files = files;
  o.seed = 7;
  o.prefix = dir + "/set";
  o.lineEnd = eol;
  o.rates = denseRates();
  return o;
}

std::uint64_t number(const std::map<std::string, std::string>& m, const std::string& key) {
  const auto it = m.find(key);
  // A missing key records a failure but returns 0, so the test continues and the mismatch also
  // shows in the comparison that follows.
  EXPECT_NE(it, m.end()) << key;
  return it == m.end() ? 0 : std::stoull(it->second);
}

struct SetCase {
  const char* name;
  Layout layout;
  LineEnd eol;
  int files;
  AsciiWords words = {};
};

class GeneratedSet : public ::testing::TestWithParam<SetCase> {};

// The manifest must agree with what a plain reader finds in the files: the benchmark checks the
// engine's results against these figures.
TEST_P(GeneratedSet, ManifestMatchesWhatTheFilesHold) {
  const SetCase c = GetParam();
  CorpusOptions options = smallSet(c.layout, c.eol, c.files, makeTempDir(c.name));
  options.words = c.words;
  const Corpus corpus = writeCorpus(options);
  ASSERT_EQ(corpus.files.size(), static_cast<std::size_t>(c.files));
  { std::ofstream(options.prefix + ".manifest") << manifestText(options, corpus); }
  const auto manifest = check::readManifest(options.prefix + ".manifest");

  const std::string w1 = check::upperText(c.words.word1);
  const std::string w2 = check::upperText(c.words.word2);
  const std::string jp = toShiftJis(kJapaneseWordUtf8);
  std::uint64_t orPosts = 0, andPosts = 0, word1Posts = 0, jpPosts = 0, everyPosts = 0;
  std::uint64_t asciiLines = 0, jpLines = 0, jpByteLines = 0, lineCount = 0, bytes = 0;
  bool trail5C = false, trailSmall = false;
  std::vector<std::string> texts;
  for (const CorpusFile& f : corpus.files) {
    texts.push_back(readFile(f.path));
  }
  for (const std::string& text : texts) {
    bytes += text.size();
    ASSERT_EQ(check::shiftJisFault(text), "");
    const char* eol = c.eol == LineEnd::CrLf ? "\r\n" : c.eol == LineEnd::Lf ? "\n" : "\r";
    for (const char* other : {"\r\n", "\n", "\r"}) {
      // A line end that is part of the chosen one is skipped: for CRLF neither "\n" nor "\r" is
      // checked, while for LF both "\r\n" and "\r" must be absent.
      if (std::string(other) != eol && std::string(eol).find(other) == std::string::npos) {
        ASSERT_EQ(text.find(other), std::string::npos) << "line end other than the chosen one";
      }
    }
    // A trail byte is skipped after its lead byte, so it is never read as a lead; the flags show
    // that trail bytes 0x5C and a to z, which the vocabulary favours, really occur.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      if (check::isLeadByte(static_cast<unsigned char>(text[i]))) {
        trail5C = trail5C || text[i + 1] == '\x5C';
        trailSmall = trailSmall || (text[i + 1] >= 'a' && text[i + 1] <= 'z');
        ++i;
      }
    }
    const auto lines = check::cutLines(text);
    lineCount += lines.size();
    orPosts += check::reportedPosts(lines, c.layout, {w1, w2}, false);
    andPosts += check::reportedPosts(lines, c.layout, {w1, w2}, true);
    word1Posts += check::reportedPosts(lines, c.layout, {w1}, false);
    jpPosts += check::reportedPosts(lines, c.layout, {jp}, false);
    // The "/" search stands for a search that matches every post, as "/" appears only in headers.
    everyPosts += check::reportedPosts(lines, c.layout, {"/"}, false);
    for (std::string_view l : lines) {
      asciiLines += (check::holdsBytes(l, w1, true) || check::holdsBytes(l, w2, true)) ? 1 : 0;
      jpLines += check::holdsWord(l, jp) ? 1 : 0;
      jpByteLines += check::holdsBytes(l, jp, false) ? 1 : 0;
    }
  }
  EXPECT_TRUE(trail5C);
  EXPECT_TRUE(trailSmall);
  // The total may fall at most 1% short of the target and may run over by less than 4096 bytes per
  // file.
  EXPECT_GE(bytes, options.bytes - options.bytes / 100);
  EXPECT_LT(bytes, options.bytes + 4096u * static_cast<unsigned>(c.files));
  EXPECT_EQ(number(manifest, "bytes"), bytes);
  EXPECT_EQ(number(manifest, "lines"), lineCount);

  EXPECT_EQ(number(manifest, "reported.or"), orPosts);
  EXPECT_EQ(number(manifest, "reported.and"), andPosts);
  EXPECT_EQ(number(manifest, "reported.word1"), word1Posts);
  EXPECT_EQ(number(manifest, "reported.japanese"), jpPosts);
  EXPECT_EQ(number(manifest, "reported.every"), everyPosts);
  EXPECT_EQ(number(manifest, "lines.ascii"), asciiLines);
  EXPECT_EQ(number(manifest, "lines.japanese"), jpLines);
  EXPECT_EQ(number(manifest, "lines.japanese_bytes"), jpByteLines);

  // Every kind of planted word turned up, and decoys make the byte-wise counts larger.
  EXPECT_GT(andPosts, 0u);
  // OR must exceed AND because single-word plants count only for OR; byte-wise Japanese lines
  // exceed aligned ones because of the Japanese decoy.
  EXPECT_GT(orPosts, andPosts);
  EXPECT_GT(jpPosts, 0u);
  EXPECT_GT(jpByteLines, jpLines);
}

// Each case's name becomes the test name, through the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GeneratedSet,
    ::testing::Values(SetCase{"nifty_crlf", Layout::Nifty, LineEnd::CrLf, 3},
                      SetCase{"bm_crlf", Layout::Bm, LineEnd::CrLf, 1},
                      SetCase{"other_lf", Layout::Other, LineEnd::Lf, 2},
                      SetCase{"twoline_cr", Layout::TwoLine, LineEnd::Cr, 1},
                      SetCase{"twoline_crlf", Layout::TwoLine, LineEnd::CrLf, 2},
                      SetCase{"nifty_digit_words", Layout::Nifty, LineEnd::CrLf, 2, {"mc4300", "hp200lx"}},
                      SetCase{"nifty_short_words", Layout::Nifty, LineEnd::CrLf, 2, {"ky", "gzy"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GeneratedCorpus, PlantsOnlyWordsTheVocabularyCannotForm) {
  // "ky" passes because two letters is the minimum length.
  for (const char* good : {"zaurus", "mc4300", "ky", "gzy"}) EXPECT_NO_THROW(checkAsciiWord(good)) << good;
  // VZ is a word of the corpus; a word of small letters and digits must start with a letter; the
  // member ID QZX is followed by digits
  for (const char* bad : {"vz", "Zaurus", "9zz", "z", "zx12"})
    EXPECT_THROW(checkAsciiWord(bad), std::runtime_error) << bad;
}

TEST(GeneratedNifty, HeadersFormReplyTreesAndTheProbeTreeIsExact) {
  CorpusOptions options = smallSet(Layout::Nifty, LineEnd::CrLf, 3, makeTempDir("tree"));
  // 3 MiB is used so that trees grow past the size of five that the test expects.
  options.bytes = 3u << 20;
  const Corpus corpus = writeCorpus(options);
  ASSERT_TRUE(corpus.probe.has_value());

  std::vector<std::string> texts;
  std::vector<std::vector<std::string_view>> files;
  for (const CorpusFile& f : corpus.files) {
    texts.push_back(readFile(f.path));
  }
  // A number is the first five characters of a header line, compared as text.
  std::map<std::pair<int, std::string>, int> seen;  // (RNo, number) -> times
  std::size_t headers = 0, replies = 0;
  for (const std::string& text : texts) {
    files.push_back(check::cutLines(text));
    const auto& lines = files.back();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!check::isNiftyHeader(lines, i)) {
        continue;
      }
      ++headers;
      const int rno = check::readRno(lines[i + 1]);
      ASSERT_GT(rno, 0) << lines[i + 1];
      const std::string num(lines[i].substr(0, 5));
      const std::string parent = check::readParent(lines[i + 1]);
      // A parent must already have been seen, which holds because files and posts are read in the
      // order they were written.
      if (!parent.empty()) {
        ++replies;
        EXPECT_TRUE(seen.count(std::make_pair(rno, parent)))
            << "a reply answers an earlier post of its room: " << lines[i + 1];
      }
      // The post-increment count is 1 only the first time a (room, number) pair appears.
      EXPECT_EQ(++seen[std::make_pair(rno, num)], 1) << "message numbers are unique within a room";
    }
  }
  EXPECT_EQ(headers, corpus.total.posts());
  // next() answers a recent post in four cases out of five when one is known, so about 80% of
  // posts are replies; the first post of a room never is.
  EXPECT_GT(replies, headers / 2);
  EXPECT_LT(replies, headers);

  char number[8];
  // "%05u" pads to the five-character header form, so 42 becomes "00042".
  std::snprintf(number, sizeof number, "%05u", corpus.probe->number);
  EXPECT_TRUE(corpus.probe->exact);
  EXPECT_GT(corpus.probe->treeSize, 5u);
  EXPECT_EQ(check::threadTreeSize(files, corpus.probe->room, number), corpus.probe->treeSize);
}

TEST(GeneratedCorpus, SameSeedSameBytesOtherSeedOtherBytes) {
  auto make = [](std::uint64_t seed) {
    CorpusOptions o = smallSet(Layout::Nifty, LineEnd::CrLf, 1, makeTempDir("seed"));
    o.seed = seed;
    o.bytes = 200u << 10;
    return readFile(writeCorpus(o).files.at(0).path);
  };
  const std::string a = make(11);
  // Equal bytes for seed 11 on two runs show the Rng and the vocabulary order are deterministic.
  EXPECT_EQ(a, make(11));
  EXPECT_NE(a, make(12));
}

}  // namespace
