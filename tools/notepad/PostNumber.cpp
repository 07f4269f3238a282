#include "PostNumber.h"

#include <algorithm>
#include <string_view>

#include "RowRules.h"
#include "engine/searcher/PostBoundaries.h"

namespace logven::notepad {
namespace {

constexpr int kLookBackLines = 2000;
constexpr std::int64_t kLookBackBytes = 256 * 1024;
constexpr std::size_t kLineHead = 256;  // the header tests look at the start of a line only

// The first kLineHead bytes of the line that begins at start, without its line end.
std::string lineHead(const ByteSource& text, std::int64_t start) {
  std::string head(kLineHead, '\0');
  head.resize(text.read(start, head.data(), head.size()));
  const std::size_t end = head.find_first_of("\r\n");
  if (end != std::string::npos) head.resize(end);
  return head;
}

// The start of the line after the one that begins at start, looking no further than a long post;
// -1 when there is none there.
std::int64_t nextLineStart(const ByteSource& text, std::int64_t start) {
  Row row = rowAt(text, CharSet::ShiftJis, start);
  for (int rows = 0; !row.endsLine && !row.last && rows < 64; ++rows) row = rowAt(text, CharSet::ShiftJis, row.next);
  return row.endsLine ? row.next : -1;
}

bool isRunLine(std::string_view line) {
  return line.starts_with("[START - ") || line.starts_with("[END - ");
}

}  // namespace

std::string niftyMessageNumber(const std::function<std::optional<std::string>(int k)>& line) {
  std::optional<std::string> current = line(0);
  std::optional<std::string> next = line(1);
  for (int k = 0; current && k < kLookBackLines; ++k) {
    if (isRunLine(*current)) return {};
    if (next && engine::IsNiftyHeaderPair(*current, *next)) return std::string(engine::MessageNumber(*current));
    next = std::move(current);
    current = line(-(k + 1));
  }
  return {};
}

std::string niftyMessageNumberAt(const ByteSource& text, std::int64_t lineStart) {
  std::int64_t at = lineStart;  // the start of the last line asked for above
  return niftyMessageNumber([&](int k) -> std::optional<std::string> {
    if (k == 0) return lineHead(text, lineStart);
    if (k == 1) {
      const std::int64_t after = nextLineStart(text, lineStart);
      return after >= 0 ? std::optional<std::string>(lineHead(text, after)) : std::nullopt;
    }
    if (at <= 0) return std::nullopt;
    at = lineStartContaining(text, at - 1, std::max<std::int64_t>(0, lineStart - kLookBackBytes));
    if (at < 0) return std::nullopt;
    return lineHead(text, at);
  });
}

}  // namespace logven::notepad
