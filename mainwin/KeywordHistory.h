#pragma once
// The keyword history: the requests of finished searches, newest first. Entries are Shift-JIS
// bytes; two entries are the same entry when the search takes them for the same keywords.
#include <string>
#include <vector>

namespace logven::mainwin {

inline constexpr int HistoryLimit = 20;

// Equal once upper-cased by the search's own rule (text::ShiftJisUpper): ASCII letters fold, while
// full-width letters, kana and the second byte of a double-byte character stay as they are, so
// ａｂｃ and ＡＢＣ, which find different posts, are two entries.
bool SameHistoryEntry(const std::string& a, const std::string& b);

// Removes the first entry equal to the new one, puts the new one at the top, then drops the last
// entry once when more than `limit` remain (a longer list read from the file shrinks by at most one).
void AddToHistory(std::vector<std::string>& history, const std::string& entry, int limit = HistoryLimit);

}  // namespace logven::mainwin
