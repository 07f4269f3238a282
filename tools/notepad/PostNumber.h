#pragma once
// The NIFTY post that a line of a log or of a result file belongs to: the nearest header above it
// (a message-number line and the "(RNo)" line under it), looked for no further back than a long post.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ByteSource.h"

namespace logven::notepad {

// The rule on any list of lines: line(k) gives the start (a few hundred bytes, Shift-JIS, without
// its line end) of the k-th line from the one asked about: 0 that line, -1 the one above it, 1 the
// one below; none beyond the text. Lines are asked for in the order 0, 1, -1, -2, ...
std::string niftyMessageNumber(const std::function<std::optional<std::string>(int k)>& line);

// The message number (five digits) of the post holding the line that begins at lineStart; empty
// when the line lies in no NIFTY post (above the first header, on a result line, too far below).
std::string niftyMessageNumberAt(const ByteSource& text, std::int64_t lineStart);

}  // namespace logven::notepad
