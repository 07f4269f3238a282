// FindText, UpperText and SplitKeywords over arbitrary Shift-JIS-ish bytes, each held against a plain
// restatement of its rule.
#include "FuzzSupport.h"
#include "SearchRequest.h"
#include "shiftjis/AsciiCase.h"

using namespace logven::engine;

namespace {

// Character starts of text, read from its first byte.
std::vector<bool> CharStarts(std::string_view text) {
  std::vector<bool> starts(text.size(), false);
  for (std::size_t i = 0; i < text.size();) {
    starts[i] = true;
    i += (logven::text::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
  }
  return starts;
}

std::size_t PlainFind(std::string_view needle, std::string_view text) {
  if (needle.empty() || text.empty()) return 0;
  const auto starts = CharStarts(text);
  for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
    if (starts[i] && text.compare(i, needle.size(), needle) == 0) return i + 1;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  logven::fuzz::Input in(data, size);
  const char separator = (in.Byte() & 1) ? ';' : ',';
  const std::string_view needle = in.Field();
  const std::string_view text = in.Rest();

  FUZZ_REQUIRE(logven::text::FindAtCharStart(needle, text) == PlainFind(needle, text));
  const auto starts = CharStarts(text);

  // Upper-casing keeps the length, touches only a..z at character starts, and is idempotent.
  const std::string upper = logven::text::ShiftJisUpper(text);
  FUZZ_REQUIRE(upper.size() == text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool folds = starts[i] && c >= 'a' && c <= 'z';
    FUZZ_REQUIRE(upper[i] == (folds ? static_cast<char>(c - 'a' + 'A') : c));
  }
  FUZZ_REQUIRE(logven::text::ShiftJisUpper(upper) == upper);

  // The pieces are what lies between separators found as characters: none empty, and gluing them
  // back with the separators that were cut gives the text without its empty pieces.
  const auto pieces = SplitKeywords(text, separator);
  std::vector<std::string> expected;
  std::string_view rest = text;
  const std::string_view sep(&separator, 1);
  while (true) {
    const std::size_t at = logven::text::FindAtCharStart(sep, rest);
    const std::string_view piece = at == 0 ? rest : rest.substr(0, at - 1);
    if (!piece.empty()) expected.emplace_back(piece);
    if (at == 0) break;
    rest.remove_prefix(at);
  }
  FUZZ_REQUIRE(pieces == expected);
  return 0;
}
