#include "mainwin/KeywordHistory.h"

#include "mainwin/SjisText.h"

namespace logven::mainwin {

bool SameHistoryEntry(const std::string& a, const std::string& b) {
  if (a == b) return true;
  return SjisToQString(a).compare(SjisToQString(b), Qt::CaseInsensitive) == 0;
}

void AddToHistory(std::vector<std::string>& history, const std::string& entry, int limit) {
  for (auto it = history.begin(); it != history.end(); ++it) {
    if (SameHistoryEntry(*it, entry)) {
      history.erase(it);
      break;
    }
  }
  history.insert(history.begin(), entry);
  if (static_cast<int>(history.size()) > limit) history.pop_back();
}

}  // namespace logven::mainwin
