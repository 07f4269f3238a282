// A whole search over fuzzed log files held in memory: the keyword search (layouts 0..4) or the
// thread-tree search (layouts 5 and 6), run by the engine through a window of any size from 8 bytes to
// 4 KiB (so that its edges fall everywhere), one file after another or several at once, and by the
// plain line-by-line engine. Besides not crashing, both must write the same summary and result when
// every log reads as Shift-JIS: the plain engine knows no other encoding, and a log the engine reads in
// another one, or refuses as no text, is the encoding tests' to compare.
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "KeywordSearch.h"
#include "MemorySource.h"
#include "ReferenceSearch.h"
#include "SpoolText.h"
#include "shiftjis/LogEncoding.h"

using namespace logven::engine;
namespace reference = logven::reference;

namespace {

std::string Text(const SearchOutput& out) {
  return logven::testing::SpoolText(out.summary) + "\r\n" + logven::testing::SpoolText(out.result);
}

std::string Text(const reference::Output& out) {
  return reference::CrLfText(out.summary) + "\r\n" + reference::CrLfText(out.result);
}

bool SameEnd(RunEnd a, reference::End b) {
  return (a == RunEnd::Finished && b == reference::End::Finished) ||
         (a == RunEnd::Break && b == reference::End::Break) || (a == RunEnd::Error && b == reference::End::Error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  logven::fuzz::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  const std::uint8_t flags = in.Byte();
  const std::uint8_t selection = in.Byte();
  const std::size_t capacity = 8 + (in.Byte() | (std::size_t{in.Byte()} << 8)) % 4089;
  const std::string keywordText(in.Field());
  const char separator = (flags & 1) ? ';' : ',';

  std::map<std::string, std::string> files;
  std::vector<RegisteredEntry> entries;
  for (int f = 0; f < 3 && !in.Empty(); ++f) {
    const std::string name = "F" + std::to_string(f) + ".LOG";
    files[name] = std::string(in.Field());
    entries.push_back({name, ((selection >> f) & 1) != 0, ""});
  }
  // A registered file that cannot be read ends the run with the error line in both engines.
  if ((flags & 8) && !entries.empty()) entries.push_back({"missing.LOG", true, ""});

  const reference::FileBytes bytes = [&files](const RegisteredEntry& entry) -> std::optional<std::string> {
    const auto it = files.find(entry.path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  SearchOptions window;
  // the bytes read into the window, or shown in place as a mapped file shows them
  window.openSource = [&files, flags](const RegisteredEntry& entry) -> std::unique_ptr<ByteSource> {
    const auto it = files.find(entry.path);
    return it == files.end() ? nullptr
                             : std::make_unique<logven::testing::MemorySource>(it->second, (flags & 128) != 0);
  };
  window.windowCapacity = capacity;
  // The largest line of a fuzz input still fits the grown window, so the two engines must agree.
  window.windowMaxCapacity = std::size_t{1} << 16;
  window.threads = (flags & 6) == 6 ? 2 : 1;  // now and then two files at once (threads cost time)
  // and then the output of a file ahead of its turn may wait in its temporary file
  if (window.threads == 2 && (flags & 64)) window.partQueueBytes = 1 + capacity % 512;

  SearchHooks hooks;
  const auto layout = static_cast<HostLayout>(mode % kHostLayoutCount);
  bool compare = true;  // the files are small: the whole file is what the engine's guess reads
  for (const auto& [name, text] : files)
    compare = compare && logven::text::GuessLogEncoding(text) == LogEncoding::ShiftJis;
  const bool selectAll = (flags & 16) != 0;

  if (IsThreadLayout(layout)) {
    const auto prepared = PrepareThreadSearch({layout, keywordText, separator, entries, selectAll});
    if (!prepared.ok) return 0;
    SearchOutput got;
    const ThreadOutcome b = RunThreadSearch(prepared.request, hooks, got, window);
    if (!compare) return 0;
    const reference::ThreadOutput a = reference::ThreadSearch(prepared.request, {}, bytes);
    FUZZ_REQUIRE((a.refusal == reference::Refusal::None) == b.ran);
    if (!b.ran) {
      FUZZ_REQUIRE((a.refusal == reference::Refusal::NumberLost) == (b.failure == RequestFailure::NumberLost));
      FUZZ_REQUIRE(got.summary.size() == 0 && got.result.size() == 0);
      return 0;
    }
    FUZZ_REQUIRE(SameEnd(b.end, a.end) && a.total == b.total && a.rno == b.rno);
    FUZZ_REQUIRE(a.heading == b.heading && a.historyText == b.historyText);
    FUZZ_REQUIRE(Text(a) == Text(got));
    return 0;
  }
  const auto prepared = PrepareKeywordSearch({layout, keywordText, separator, (flags & 32) != 0, entries, selectAll});
  if (!prepared.ok) return 0;
  for (const auto& keyword : prepared.request.keywords) FUZZ_REQUIRE(!keyword.empty());
  SearchOutput got;
  const RunOutcome b = RunKeywordSearch(prepared.request, hooks, got, window);
  if (!compare) return 0;
  const reference::Output a = reference::KeywordSearch(prepared.request, {}, bytes);
  FUZZ_REQUIRE(SameEnd(b.end, a.end) && a.total == b.total);
  FUZZ_REQUIRE(Text(a) == Text(got));
  return 0;
}
