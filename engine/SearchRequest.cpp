/*
 * Turns the start-button inputs into a keyword SearchRequest. The keyword text is upper-cased,
 * checked, split on the separator and joined again for the history. The heading is built from the
 * layout's prefix, the AND or OR mode text and the joined keywords. The title-listing layout skips
 * every keyword step and takes a fixed heading instead.
 */
#include "SearchRequest.h"

#include "JapaneseTexts.h"
#include "RequestSteps.h"
#include "shiftjis/AsciiCase.h"

namespace logven::engine {

std::vector<std::string> SplitKeywords(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  const std::string_view sep(&separator, 1);
  // p is 1-based and 0 ends the loop; for "A,,B" the pieces are "A", then nothing (p is 1), then
  // "B" after the loop.
  while (const std::size_t p = text::FindAtCharStart(sep, text)) {
    if (p > 1) pieces.emplace_back(text.substr(0, p - 1));
    text = text.substr(p);
  }
  if (!text.empty()) pieces.emplace_back(text);
  return pieces;
}

namespace {
std::string_view LayoutPrefix(HostLayout layout) {
  switch (layout) {
    case HostLayout::Bm:
      return texts::kBmPrefix;
    case HostLayout::Other:
      return texts::kOtherPrefix;
    case HostLayout::TwoLine:
      return texts::kTwoLinePrefix;
    default:
      return texts::kNiftyPrefix;
  }
}
}  // namespace

PreparedSearch PrepareKeywordSearch(const KeywordSearchInputs& inputs) {
  PreparedSearch out;
  // Returns a copy of out, so a failure still carries any selection change that CheckFiles made.
  auto fail = [&out](RequestFailure failure) {
    out.ok = false;
    out.failure = failure;
    return out;
  };
  const bool titles = inputs.layout == HostLayout::NiftyTitles;
  std::string working;
  if (!titles) {
    if (inputs.keywordText.empty()) return fail(RequestFailure::NoKeyword);
    working = text::ShiftJisUpper(inputs.keywordText);
  }
  SearchRequest& request = out.request;
  request.entries = inputs.entries;
  if (const auto failure = CheckFiles(request.entries, inputs.selectAllAlways, out.selection)) return fail(*failure);
  request.layout = inputs.layout;
  request.matchAll = inputs.matchAll;
  if (titles) {
    request.heading = texts::kTitlesHeading;
  } else {
    request.keywords = SplitKeywords(working, inputs.separator);
    // Text made only of separators, such as ",,", passes the empty-box check but ends here.
    if (request.keywords.empty()) return fail(RequestFailure::NoKeyword);
    for (std::size_t i = 0; i < request.keywords.size(); ++i) {
      if (i) request.keywordText += inputs.separator;
      request.keywordText += request.keywords[i];
    }
    request.heading = std::string(LayoutPrefix(inputs.layout)) +
                      std::string(inputs.matchAll ? texts::kAndMode : texts::kOrMode) + request.keywordText;
  }
  out.ok = true;
  return out;
}

}  // namespace logven::engine
