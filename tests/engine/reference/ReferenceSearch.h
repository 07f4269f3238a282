#pragma once
// The plain engine, for tests only: each selected file read whole and cut into lines, every rule
// applied line by line as the program's rules state it. It is the yardstick that the engine is tested
// against, so it uses none of the engine's code: it takes the engine's request types (what goes in)
// and nothing else, and keeps its own header rules, matching, tree order and line formats.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SearchRequest.h"
#include "ThreadSearch.h"

namespace logven::reference {

// The bytes of a selected entry's file; none when it cannot be read. Empty: the file at its path.
using FileBytes = std::function<std::optional<std::string>(const engine::RegisteredEntry&)>;

struct Hooks {
  // A line went to the summary, with where the text of its post begins in the result text (CR LF
  // after every line counted); none for the start, file, break, error and end lines.
  std::function<void(std::string_view line, std::optional<std::uint64_t> postStart)> summaryLineAdded;
  // After each registered entry of a keyword search: the window's events run, then true asks for a
  // break. Empty: never a break. A thread-tree search never calls it.
  std::function<bool()> breakAfterEntry;
};

enum class End { Finished, Break, Error };

// The lines of one run, without their line ends.
struct Output {
  std::vector<std::string> summary;
  std::vector<std::string> result;
  std::vector<std::optional<std::uint64_t>> postStarts;  // one for each summary line, as the hook gave it
  End end = End::Finished;
  std::int64_t total = 0;
};

enum class Refusal { None, NumberNotFound, NumberLost };

struct ThreadOutput : Output {
  Refusal refusal = Refusal::None;  // not None: nothing was written
  std::int32_t rno = 0;
  std::string heading;
  std::string historyText;
};

// Layouts Nifty, Bm, Other, TwoLine and NiftyTitles.
Output KeywordSearch(const engine::SearchRequest& request, const Hooks& hooks = {}, const FileBytes& bytes = {});
// Layouts NiftyTree and NiftyChildTree.
ThreadOutput ThreadSearch(const engine::ThreadRequest& request, const Hooks& hooks = {}, const FileBytes& bytes = {});

// The lines with CR LF after each, as the result file holds them.
std::string CrLfText(const std::vector<std::string>& lines);

}  // namespace logven::reference
