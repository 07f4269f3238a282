// Line cutting, the three header tests with the NIFTY header fields, and post spans in every layout,
// over arbitrary bytes.
#include <cctype>

#include "FuzzSupport.h"
#include "HostLayout.h"
#include "LinePosts.h"
#include "LogLines.h"

using namespace logven::engine;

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
  const Lines lines = CutLines(bytes);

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
    const std::string_view next = i + 1 < lines.size() ? lines[i + 1] : std::string_view();
    const bool nifty = IsNiftyHeaderPair(line, next);
    if (nifty) FUZZ_REQUIRE(HasNiftyNumberPrefix(line));
    if (i + 1 < lines.size()) {
      FUZZ_REQUIRE(IsNiftyHeader(lines, i) == nifty);
      FUZZ_REQUIRE(IsBmHeader(lines, i) == IsBmHeaderPair(line, next));
    }
    FUZZ_REQUIRE(IsOtherHeader(lines, i) == IsOtherHeaderLine(line));
    const auto number = MessageNumber(line);
    FUZZ_REQUIRE(number.size() <= 5);
    if (nifty) FUZZ_REQUIRE(number.size() == 5 && IsDigits(number));
    (void)RNo(line);
    if (const auto parent = ParentNumber(line)) FUZZ_REQUIRE(parent->size() == 5 && IsDigits(*parent));

    for (int l = 0; l <= static_cast<int>(HostLayout::TwoLine); ++l) {
      const auto layout = static_cast<HostLayout>(l);
      if (const auto span = PostHolding(layout, lines, i)) {
        FUZZ_REQUIRE(span->first <= i && i < span->end && span->end <= lines.size());
        const std::size_t shown = ShownLine(layout, *span);
        (void)PostCounts(layout, lines, *span);
        FUZZ_REQUIRE(shown < lines.size());
      }
      (void)BeginsPost(layout, lines, i);
    }
  }
  return 0;
}
