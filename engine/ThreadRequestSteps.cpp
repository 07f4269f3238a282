/*
 * Turns the keyword text of a thread search into a request: the text is uppercased, its pieces
 * split by the separator, and the pieces that read as decimal numbers give the message number, or
 * an RNo and then the number. The heading and history text of a run are built from that request.
 */
#include "DecimalInt.h"
#include "JapaneseTexts.h"
#include "RequestSteps.h"
#include "ThreadSearch.h"
#include "shiftjis/AsciiCase.h"

namespace logven::engine {

PreparedThreadSearch PrepareThreadSearch(const ThreadSearchInputs& inputs) {
  PreparedThreadSearch out;
  auto fail = [&out](RequestFailure failure) {
    out.ok = false;
    out.failure = failure;
    return out;
  };
  if (inputs.keywordText.empty()) return fail(RequestFailure::NoNumber);
  const std::string working = text::ShiftJisUpper(inputs.keywordText);
  ThreadRequest& request = out.request;
  request.entries = inputs.entries;
  if (const auto failure = CheckFiles(request.entries, inputs.selectAllAlways, out.selection)) return fail(*failure);
  // Set once the file check passes, so a later NoNumber failure still carries it.
  out.clearResultList = true;
  std::vector<std::int32_t> numbers;
  for (const auto& piece : SplitKeywords(working, inputs.separator))
    if (const auto n = DecimalInt32(piece)) numbers.push_back(*n);
  if (numbers.empty()) return fail(RequestFailure::NoNumber);
  std::int32_t number = numbers[0];
  // -1 leaves the RNo open, so the search takes the first header of the number.
  request.rno = -1;
  if (numbers.size() >= 2) {
    request.rno = numbers[0];
    number = numbers[1];
  }
  // Padding to five digits: 42 gives "000042", then "00042"; 123456 keeps its last five, "23456".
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

ThreadOutcome ReportingOutcome(const ThreadRequest& request, std::int32_t rno) {
  ThreadOutcome outcome;
  outcome.ran = true;
  outcome.rno = rno;
  outcome.heading = ThreadHeading(request.layout, rno, request.number);
  // RNo 3 with number "00042" gives "3", the separator, then "00042".
  outcome.historyText = std::to_string(rno) + request.separator + request.number;
  return outcome;
}

}  // namespace logven::engine
