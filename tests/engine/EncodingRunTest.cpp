// Logs in UTF-8 (with and without its mark), EUC-JP and ISO-2022-JP, made by the C library's
// converter from random Shift-JIS logs, give the very result text, result list and post places the
// Shift-JIS logs give: every layout, AND and OR, letter case, windows small enough that posts and
// characters cross them, one thread and several, and the thread-tree search.
#include <gtest/gtest.h>

#include <optional>

#include "Fixtures.h"
#include "IconvText.h"
#include "KeywordSearch.h"
#include "RandomLogs.h"
#include "SpoolText.h"
#include "ThreadSearch.h"
#include "archive/LogConverters.h"
#include "shiftjis/LogEncoding.h"

namespace logven::engine {
namespace {

using testing::Iconv;

// The random log without the bytes that start no character (which no other encoding can hold).
std::string Convertible(const std::string& sjis) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string kept;
  std::string out(sjis.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(sjis.data());
  std::size_t srcLeft = sjis.size();
  while (srcLeft > 0) {
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    char* from = src;
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    kept.append(from, static_cast<std::size_t>(src - from));
    if (!ok) {
      ++src;  // the byte that starts no character
      --srcLeft;
    }
  }
  iconv_close(cd);
  return kept;
}

struct Form {
  const char* iconvName;
  text::LogEncoding encoding;
  bool mark;
};
constexpr Form kForms[] = {{"UTF-8", text::LogEncoding::Utf8, false},
                           {"UTF-8", text::LogEncoding::Utf8, true},
                           {"EUC-JP", text::LogEncoding::EucJp, false},
                           {"ISO-2022-JP", text::LogEncoding::Iso2022Jp, false}};

// The log in the form, when the converter writes it and reads it back unchanged and the guess names
// its encoding (a log can be ambiguous, and then it is rightly searched as Shift-JIS).
std::optional<std::string> InForm(const std::string& sjis, const Form& form) {
  const auto other = Iconv(form.iconvName, "CP932", sjis);
  if (!other || Iconv("CP932", form.iconvName, *other) != sjis) return std::nullopt;
  if (text::GuessLogEncoding(*other) != form.encoding) return std::nullopt;
  return form.mark ? "\xEF\xBB\xBF" + *other : *other;
}

std::string ResultText(const SearchOutput& out) {
  return testing::SpoolText(out.summary) + "\r\n" + testing::SpoolText(out.result);
}

struct RunResult {
  std::string text;
  std::vector<std::uint64_t> starts;
  RunOutcome outcome;
};

RunResult KeywordRun(const SearchRequest& request, const testing::MemoryLogs& logs, std::size_t window,
                     unsigned threads) {
  RunResult run;
  SearchHooks hooks;
  hooks.summaryLineAddedAt = [&](std::string_view, std::uint64_t start) { run.starts.push_back(start); };
  SearchOptions options = logs.Options(window, threads);
  options.converters = archive::LogConverters();
  SearchOutput out;
  run.outcome = RunKeywordSearch(request, hooks, out, options);
  run.text = ResultText(out);
  return run;
}

TEST(EncodingRun, KeywordSearchGivesTheShiftJisResults) {
  const std::size_t windows[] = {64, 200, 4096, 0};
  int converted = 0, reported = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    testing::RandomLogs random(seed);
    const Form& form = kForms[seed % std::size(kForms)];
    testing::MemoryLogs sjis, other;
    std::vector<RegisteredEntry> entries;
    const int files = 1 + random.Pick(3);
    for (int f = 0; f < files; ++f) {
      const std::string name = "F" + std::to_string(f) + ".LOG";
      sjis.files[name] = Convertible(random.Log(static_cast<std::size_t>(random.Pick(120))));
      const auto log = InForm(sjis.files[name], form);
      other.files[name] = log ? *log : sjis.files[name];
      entries.push_back({name, random.Pick(5) != 0, ""});
    }
    entries[0].selected = true;
    const std::string keywords = random.KeywordText();
    // A keyword that ends in half a character (as random ones may) has no form in another encoding.
    if (!Iconv(form.iconvName, "CP932", keywords)) continue;
    const auto prepared = PrepareKeywordSearch(
        {static_cast<HostLayout>(random.Pick(5)), keywords, ',', random.Pick(2) == 1, entries, false});
    ASSERT_TRUE(prepared.ok);
    const std::size_t window = windows[seed % std::size(windows)];
    const unsigned threads = 1 + seed % 2;
    const RunResult want = KeywordRun(prepared.request, sjis, window, threads);
    const RunResult got = KeywordRun(prepared.request, other, window, threads);
    ASSERT_EQ(got.text, want.text) << "seed " << seed << " " << form.iconvName << " window " << window;
    ASSERT_EQ(got.starts, want.starts) << "seed " << seed;
    ASSERT_EQ(got.outcome.total, want.outcome.total);
    ASSERT_EQ(got.outcome.end, want.outcome.end);
    for (const auto& [name, bytes] : other.files) converted += bytes != sjis.files[name] ? 1 : 0;
    reported += want.outcome.total > 0 ? 1 : 0;
  }
  // The comparisons are of converted logs that report posts, not of logs left in Shift-JIS.
  EXPECT_GT(converted, 150);
  EXPECT_GT(reported, 50);
}

TEST(EncodingRun, ThreadSearchGivesTheShiftJisResults) {
  int trees = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    testing::RandomLogs random(seed, true);
    const Form& form = kForms[seed % std::size(kForms)];
    testing::MemoryLogs sjis, other;
    std::vector<RegisteredEntry> entries;
    for (int f = 0; f < 2; ++f) {
      const std::string name = "T" + std::to_string(f) + ".LOG";
      sjis.files[name] = Convertible(random.Log(static_cast<std::size_t>(random.Pick(200))));
      const auto log = InForm(sjis.files[name], form);
      other.files[name] = log ? *log : sjis.files[name];
      entries.push_back({name, true, ""});
    }
    const std::string number = std::to_string(random.Pick(3) * 10 + random.Pick(3));
    const auto prepared = PrepareThreadSearch({HostLayout::NiftyTree, number, ',', entries, false});
    ASSERT_TRUE(prepared.ok);
    SearchOutput want, got;
    SearchOptions a = sjis.Options(seed % 2 ? 64 : 0), b = other.Options(seed % 2 ? 64 : 0);
    a.converters = b.converters = archive::LogConverters();
    const ThreadOutcome wantOutcome = RunThreadSearch(prepared.request, {}, want, a);
    const ThreadOutcome gotOutcome = RunThreadSearch(prepared.request, {}, got, b);
    ASSERT_EQ(gotOutcome.ran, wantOutcome.ran) << "seed " << seed;
    ASSERT_EQ(ResultText(got), ResultText(want)) << "seed " << seed << " " << form.iconvName;
    ASSERT_EQ(gotOutcome.total, wantOutcome.total);
    if (wantOutcome.total > 1) ++trees;
  }
  EXPECT_GT(trees, 20);
}

// A log with only the given UTF-8 lines, in encoding, run through the keyword search.
struct Searched {
  std::vector<std::string> summary, result;
  RunOutcome outcome;
};
Searched SearchOne(const std::string& bytes, const std::string& keywords, HostLayout layout = HostLayout::Nifty) {
  testing::MemoryLogs logs;
  logs.files["L.LOG"] = bytes;
  const auto prepared = PrepareKeywordSearch({layout, keywords, ',', false, {{"L.LOG", true, ""}}, false});
  SearchOptions options = logs.Options();
  options.converters = archive::LogConverters();
  SearchOutput out;
  Searched s;
  s.outcome = RunKeywordSearch(prepared.request, {}, out, options);
  s.summary = testing::SpoolLines(out.summary);
  s.result = testing::SpoolLines(out.result);
  return s;
}

TEST(EncodingRun, CharacterWithoutShiftJisFormIsTheGetaMark) {
  // "한" (Hangul) has no Shift-JIS form: in the result file it is 〓.
  const std::string utf8 =
      "00001/00001 VEL00001  ひろし     한글のログ\r\n(   1)  98/01/23 12:34\r\n本文はひらがなです。ログ\r\n";
  const Searched s = SearchOne(utf8, testing::Sj("ログ"));
  ASSERT_EQ(s.summary.size(), 5u);
  EXPECT_EQ(s.summary[2], testing::Sj("00001/00001 VEL00001  ひろし     〓〓のログ"));
  EXPECT_EQ(s.result[1], testing::Sj("00001/00001 VEL00001  ひろし     〓〓のログ"));
}

TEST(EncodingRun, EucKeywordNeverMatchesFromASecondByte) {
  // "，あ" is A1 A4 A4 A2 in EUC-JP: "い" (A4 A4) lies across the two characters and is no match.
  const std::string sjis = testing::Sj(
      "00001/00001 VEL00001  ひろし     題名\r\n(   1)  98/01/23 "
      "12:34\r\nこんにちは，あのね。ひらがなばかりの文です。\r\n");
  const std::string euc = *Iconv("EUC-JP", "CP932", sjis);
  ASSERT_NE(euc.find("\xA4\xA4"), std::string::npos);
  ASSERT_EQ(text::GuessLogEncoding(euc), text::LogEncoding::EucJp);
  EXPECT_EQ(SearchOne(euc, testing::Sj("い")).outcome.total, 0);
  EXPECT_EQ(SearchOne(euc, testing::Sj("あ")).outcome.total, 1);
}

TEST(EncodingRun, LogInNoEncodingStopsTheRunAndSaysWhy) {
  const Searched s = SearchOne("abc\x80\x80\xFF\xFE\r\n", "abc");
  EXPECT_EQ(s.outcome.end, RunEnd::Error);
  EXPECT_EQ(s.outcome.whereStopped, "L.LOG");
  EXPECT_NE(s.outcome.whyStopped.find("どの文字コードとしても読めません"), std::string::npos);
  EXPECT_EQ(s.summary, (std::vector<std::string>{testing::Sj("[START - NIFTY／OR検索：ABC]"), "[Error]",
                                                 testing::Sj("[END - NIFTY／OR検索：ABC - 0]")}));
}

}  // namespace
}  // namespace logven::engine
