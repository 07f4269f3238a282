#pragma once
// The keyword history: the requests of finished searches, newest first. Entries are Shift-JIS
// bytes; two entries that differ only in letter case are the same entry.
#include <string>
#include <vector>

namespace logven::mainwin {

inline constexpr int HistoryLimit = 20;

// Letter case ignored, compared as the user reads the text.
bool SameHistoryEntry(const std::string& a, const std::string& b);

// Removes the first entry equal to the new one, puts the new one at the top, then drops the last
// entry once when more than `limit` remain (a longer list read from the file shrinks by at most one).
void AddToHistory(std::vector<std::string>& history, const std::string& entry, int limit = HistoryLimit);

}  // namespace logven::mainwin
