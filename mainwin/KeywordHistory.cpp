/*
 * Keeps the history newest first, each entry once by the search's case rule.
 */
#include "mainwin/KeywordHistory.h"

#include "shiftjis/AsciiCase.h"

namespace logven::mainwin {

bool SameHistoryEntry(const std::string& a, const std::string& b) {
  return text::ShiftJisUpper(a) == text::ShiftJisUpper(b);
}

void AddToHistory(std::vector<std::string>& history, const std::string& entry, int limit) {
  for (auto it = history.begin(); it != history.end(); ++it) {
    if (SameHistoryEntry(*it, entry)) {
      history.erase(it);
      break;
    }
  }
  // The new text replaces the old form: abc after ABC leaves abc at the top.
  history.insert(history.begin(), entry);
  if (static_cast<int>(history.size()) > limit) history.pop_back();
}

}  // namespace logven::mainwin
