#include <algorithm>

#include "BreakFlag.h"
#include "JapaneseTexts.h"
#include "ShiftJis.h"
#include "ThreadSearch.h"

namespace logven::engine {

namespace {
// A decimal integer in the 32-bit range with an optional sign and optional leading blanks.
std::optional<std::int64_t> PieceNumber(std::string_view piece) {
  std::size_t i = 0;
  while (i < piece.size() && piece[i] == ' ') ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
  if (i == piece.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < piece.size(); ++i) {
    if (piece[i] < '0' || piece[i] > '9') return std::nullopt;
    value = value * 10 + (piece[i] - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return value;
}
}  // namespace

PreparedThreadSearch PrepareThreadSearch(const ThreadSearchInputs& inputs) {
  PreparedThreadSearch out;
  auto fail = [&out](RequestFailure failure) {
    out.ok = false;
    out.failure = failure;
    return out;
  };
  SetBreakRequested(false);
  if (inputs.keywordText.empty()) return fail(RequestFailure::NoNumber);
  const std::string working = UpperText(inputs.keywordText);
  if (inputs.entries.empty()) return fail(RequestFailure::NoRegisteredFiles);
  ThreadRequest& request = out.request;
  request.entries = inputs.entries;
  if (inputs.selectAllAlways) {
    for (auto& entry : request.entries) entry.selected = true;
    out.selection = SelectionChange::SelectAll;
  }
  if (std::none_of(request.entries.begin(), request.entries.end(), [](const auto& e) { return e.selected; })) {
    out.selection = SelectionChange::SelectFirst;
    return fail(RequestFailure::NoSelectedFile);
  }
  out.clearResultList = true;
  std::vector<std::int64_t> numbers;
  for (const auto& piece : SplitKeywords(working, inputs.separator))
    if (const auto n = PieceNumber(piece)) numbers.push_back(*n);
  if (numbers.empty()) return fail(RequestFailure::NoNumber);
  std::int64_t number = numbers[0];
  request.rno = -1;
  if (numbers.size() >= 2) {
    request.rno = static_cast<std::int32_t>(numbers[0]);
    number = numbers[1];
  }
  const std::string padded = "0000" + std::to_string(number);
  request.number = padded.substr(padded.size() - 5);
  request.layout = inputs.layout;
  request.separator = inputs.separator;
  out.ok = true;
  return out;
}

std::string ThreadHeading(HostLayout layout, std::int32_t rno, std::string_view number) {
  return "RNo" + std::to_string(rno) +
         std::string(layout == HostLayout::NiftyChildTree ? texts::kChildTreeHeading : texts::kTreeHeading) +
         std::string(number);
}

}  // namespace logven::engine
