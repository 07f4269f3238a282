// A whole search over fuzzed log files: the keyword search (layouts 0..4) or the thread-tree search
// (layouts 5 and 6), run by the streaming engine through a small window and by the plain line-by-line
// engine. Besides not crashing, both must write the same summary and result.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ReferenceSearch.h"
#include "StreamSearch.h"

using namespace logven::engine;

namespace {

std::string Text(const SearchOutput& out) { return out.summary.Text() + "\r\n" + out.result.Text(); }

// Small windows make lines and posts cross the window's edges; the largest line of a fuzz input
// still fits the grown window, so the two engines must agree.
constexpr stream::WindowSize kWindows[] = {{16, 1 << 20}, {64, 1 << 20}, {512, 1 << 20}, {8192, 1 << 20}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  logven::fuzz::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  const std::uint8_t flags = in.Byte();
  const std::uint8_t selection = in.Byte();
  const std::string keywordText(in.Field());
  const char separator = (flags & 1) ? ';' : ',';

  std::vector<RegisteredEntry> entries;
  for (int f = 0; f < 3 && !in.Empty(); ++f) {
    const std::string path = logven::fuzz::ScratchDir() + "/F" + std::to_string(f) + ".LOG";
    logven::fuzz::WriteWhole(path, in.Field());
    entries.push_back({path, ((selection >> f) & 1) != 0, ""});
  }
  // A registered file that does not exist ends the run with the error line in both engines.
  if ((flags & 8) && !entries.empty()) entries.push_back({logven::fuzz::ScratchDir() + "/missing.LOG", true, ""});

  SearchHooks hooks;
  hooks.breakRequested = [] { return false; };
  const auto window = kWindows[(flags >> 1) & 3];
  const auto layout = static_cast<HostLayout>(mode % kHostLayoutCount);
  const bool selectAll = (flags & 16) != 0;

  if (IsThreadLayout(layout)) {
    const auto prepared = PrepareThreadSearch({layout, keywordText, separator, entries, selectAll});
    if (!prepared.ok) return 0;
    SearchOutput want, got;
    const ThreadOutcome a = reference::RunThreadSearch(prepared.request, hooks, want);
    const ThreadOutcome b = stream::RunThreadSearch(prepared.request, hooks, got, window);
    FUZZ_REQUIRE(a.ran == b.ran);
    if (!a.ran) {
      FUZZ_REQUIRE(a.failure == b.failure);
      return 0;
    }
    FUZZ_REQUIRE(a.end == b.end && a.total == b.total && a.rno == b.rno);
    FUZZ_REQUIRE(a.heading == b.heading && a.historyText == b.historyText);
    FUZZ_REQUIRE(Text(want) == Text(got));
    return 0;
  }
  const auto prepared =
      PrepareKeywordSearch({layout, keywordText, separator, (flags & 32) != 0, entries, selectAll});
  if (!prepared.ok) return 0;
  for (const auto& keyword : prepared.request.keywords) FUZZ_REQUIRE(!keyword.empty());
  SearchOutput want, got;
  const RunOutcome a = reference::RunKeywordSearch(prepared.request, hooks, want);
  const RunOutcome b = stream::RunKeywordSearch(prepared.request, hooks, got, window);
  FUZZ_REQUIRE(a.end == b.end && a.total == b.total);
  FUZZ_REQUIRE(Text(want) == Text(got));
  return 0;
}
