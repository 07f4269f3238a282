#pragma once
// Which of the four encodings Japanese logs come in a log's first bytes are: Shift-JIS (the logs of
// Windows and of the PC-communication services), UTF-8 (with or without its mark EF BB BF), EUC-JP
// and ISO-2022-JP (UNIX hosts and mail).
//
// The bytes decide. Text of seven-bit bytes is ISO-2022-JP when it switches to JIS X 0208 or to
// katakana (ESC $ B, ESC $ @, ESC ( I), else Shift-JIS (plain ASCII). UTF-8 with its mark is UTF-8.
// Otherwise each encoding whose rules every character keeps is a candidate, and Shift-JIS wins
// whenever it is one, as it always has; only bytes that merely happen to be well-formed Shift-JIS
// give way: when the other reading holds at least four hiragana, at least one in ten of its
// double-byte characters, and more than the Shift-JIS reading does. Japanese prose is full of
// hiragana, and the Shift-JIS reading of EUC-JP or UTF-8 text holds almost none (EUC-JP has no byte
// 0x82 at all), while Shift-JIS with any hiragana is neither well-formed EUC-JP nor UTF-8. Between
// UTF-8 and EUC-JP, UTF-8 comes first. Bytes valid in none are still Shift-JIS when fewer than one
// character in eight of that reading is a fault (a byte that starts no character, a control byte
// text does not hold): logs with some line noise are searched as always; anything else (a program,
// a picture, UTF-16) is no log. A character cut at the end of the bytes is no fault (the bytes may
// be a prefix); a NUL byte ends the text, as it ends a log for the search.
#include <cstddef>
#include <optional>
#include <string_view>

namespace logven::text {

enum class LogEncoding { ShiftJis, Utf8, EucJp, Iso2022Jp };

// The encoding of text (a log's first bytes); none when it is valid in none of the four.
std::optional<LogEncoding> GuessLogEncoding(std::string_view text);

// How many of a log's first bytes the guess reads: 64 KiB, hundreds of lines of a log, where one
// wrong byte in a wrong reading is all but certain, and small beside the search's first read.
// When those bytes hold nothing but ASCII (a long English preamble), up to kGuessMaxBytes are read,
// until kGuessBytes past the first byte above 0x7F.
inline constexpr std::size_t kGuessBytes = std::size_t{64} << 10;
inline constexpr std::size_t kGuessMaxBytes = std::size_t{1} << 20;

// The name of an encoding as messages give it.
std::string_view LogEncodingName(LogEncoding encoding);

}  // namespace logven::text
