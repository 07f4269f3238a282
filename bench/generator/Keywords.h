#pragma once
// The words the corpus plants at known rates, and the marks that record, line by line, which of
// them a line holds. Nothing else in the corpus can form these words (the vocabulary is checked
// for that at start-up), so the counts in the manifest are exact.
#include <cstdint>
#include <string_view>

namespace logven::bench {

// Rare ASCII words, planted in mixed letter case: these two unless the set is made with others
// (AsciiWords, logven-benchgen --words).
inline constexpr std::string_view kAsciiWord1 = "zaurus";
inline constexpr std::string_view kAsciiWord2 = "libretto";
// A rare Japanese word (UTF-8 here; the corpus holds its Shift-JIS bytes 88 EA 91 BE 98 59).
inline constexpr std::string_view kJapaneseWordUtf8 = "一太郎";
// Found in both header lines of every NIFTY post (message number and date), and nowhere else.
inline constexpr std::string_view kEveryPostWord = "/";

enum Mark : std::uint8_t {
  MarkWord1 = 1,          // kAsciiWord1, any letter case, on a character boundary
  MarkWord2 = 2,          // kAsciiWord2, likewise
  MarkJapanese = 4,       // kJapaneseWordUtf8 on a character boundary
  MarkEveryPost = 8,      // kEveryPostWord
  MarkAsciiDecoy = 16,    // an ASCII word whose first letter is the second byte of a Japanese character
  MarkJapaneseDecoy = 32  // the Japanese word's bytes starting on the second byte of a character
};

}  // namespace logven::bench
