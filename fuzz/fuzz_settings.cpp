// The stored-settings parsers: integers (the one reading of every stored number), flags, the layout
// index and the window placement "FP", over arbitrary texts. Each is held against a plain restatement of its rule, and
// a parsed placement must place the window inside the work area whatever its numbers.
#include <climits>

#include "FuzzSupport.h"
#include "engine/DecimalInt.h"
#include "mainwin/WindowSettings.h"

using namespace logven::mainwin;

namespace {

// Blanks, an optional sign, one or more digits, inside the 32-bit range.
std::optional<int> PlainInt(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
    if (v > 1LL << 40) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const auto n = logven::engine::DecimalInt32(text);
  FUZZ_REQUIRE(n == PlainInt(text));
  FUZZ_REQUIRE(SettingInt(text, 7) == n.value_or(7));
  FUZZ_REQUIRE(SettingFlag(text, true) == (n ? *n != 0 : true));
  FUZZ_REQUIRE(SettingFlag(text, false) == (n ? *n != 0 : false));
  const int host = HostIndexFromSetting(text, 7);
  FUZZ_REQUIRE(host >= -1 && host < 7);

  if (const auto r = ParsePlacement(text)) {
    FUZZ_REQUIRE(ParsePlacement(FormatPlacement(*r)) == r);
  }
  // Whatever is stored, the window lands inside the work area (it fits the screen by the rule).
  const Rect workArea{0, 0, 1280, 984};
  const Rect placed = PlaceMainWindow(text, Size{1280, 1024}, Size{400, 280}, workArea);
  FUZZ_REQUIRE(placed.width > 0 && placed.height > 0);
  FUZZ_REQUIRE(placed.left >= workArea.left && placed.top >= workArea.top);
  FUZZ_REQUIRE(placed.left + placed.width <= workArea.left + workArea.width || placed.left == workArea.left);
  FUZZ_REQUIRE(placed.top + placed.height <= workArea.top + workArea.height || placed.top == workArea.top);
  return 0;
}
