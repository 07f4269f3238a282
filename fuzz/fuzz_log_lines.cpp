// Line cutting, the three header tests with the NIFTY header fields, and post spans in every layout,
// over arbitrary bytes: the engine's rules held against the reference engine's own.
#include <cctype>

#include "FuzzSupport.h"
#include "HostLayout.h"
#include "LinePosts.h"
#include "LogLines.h"
#include "searcher/PostBoundaries.h"
#include "shiftjis/LineEnds.h"

namespace engine = logven::engine;
namespace reference = logven::reference;

namespace {

bool IsDigits(std::string_view s) {
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const logven::text::Lines lines = logven::text::CutLines(bytes);
  FUZZ_REQUIRE(lines == reference::CutLines(bytes));

  // Every line is a view into the input, in order, and holds no line end and no NUL.
  const char* previousEnd = bytes.data();
  std::size_t total = 0;
  for (const auto& line : lines) {
    FUZZ_REQUIRE(line.data() >= previousEnd && line.data() + line.size() <= bytes.data() + bytes.size());
    FUZZ_REQUIRE(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
    previousEnd = line.data() + line.size();
    total += line.size();
  }
  FUZZ_REQUIRE(total <= size);
  // Nothing before the first NUL is lost: the lines and their ends make up that text.
  const std::size_t textEnd = std::min(bytes.find('\0'), bytes.size());
  std::size_t nonBreak = 0;
  for (std::size_t i = 0; i < textEnd; ++i) nonBreak += (bytes[i] != '\r' && bytes[i] != '\n');
  FUZZ_REQUIRE(nonBreak == total);

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto line = lines[i];
    const bool hasNext = i + 1 < lines.size();
    const std::string_view next = hasNext ? lines[i + 1] : std::string_view();
    const bool nifty = hasNext && engine::IsNiftyHeaderPair(line, next);
    FUZZ_REQUIRE(nifty == reference::IsNiftyHeader(lines, i));
    FUZZ_REQUIRE((hasNext && engine::IsBmHeaderPair(line, next)) == reference::IsBmHeader(lines, i));
    FUZZ_REQUIRE(engine::IsOtherHeaderLine(line) == reference::IsOtherHeader(lines, i));
    FUZZ_REQUIRE(engine::HasNiftyNumberPrefix(line) == reference::HasNumberAndSlash(line));
    if (nifty) {
      // The fields of a header, read by both.
      FUZZ_REQUIRE(engine::MessageNumber(line) == reference::MessageNumber(line));
      FUZZ_REQUIRE(IsDigits(engine::MessageNumber(line)) && engine::MessageNumber(line).size() == 5);
      FUZZ_REQUIRE(engine::RNo(next) == reference::RNo(next));
      FUZZ_REQUIRE(engine::ParentNumber(next) == reference::ParentNumber(next));
    }
    if (const auto parent = engine::ParentNumber(line)) FUZZ_REQUIRE(parent->size() == 5 && IsDigits(*parent));

    for (int l = 0; l <= static_cast<int>(engine::HostLayout::TwoLine); ++l) {
      const auto layout = static_cast<engine::HostLayout>(l);
      if (const auto span = reference::PostHolding(layout, lines, i)) {
        FUZZ_REQUIRE(span->first <= i && i < span->end && span->end <= lines.size());
        (void)reference::PostCounts(layout, lines, *span);
        FUZZ_REQUIRE(reference::ShownLine(layout, *span) < lines.size());
      }
    }
  }
  return 0;
}
