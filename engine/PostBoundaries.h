#pragma once
// Where posts begin and end in each host layout, and the fields of a NIFTY post header. All tests
// look at lines as read, never upper-cased. Lines are numbered from 0, bytes within a line from 1.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "HostLayout.h"
#include "LogLines.h"

namespace logven::engine {

// Pair forms (a line and the line after it), used by the line-list tests and the streaming engine.
bool IsNiftyHeaderPair(std::string_view line, std::string_view next);
bool IsBmHeaderPair(std::string_view line, std::string_view next);
bool IsOtherHeaderLine(std::string_view line);
// Bytes 1..5 are digits and byte 6 is "/": the first-line half of the NIFTY header test.
bool HasNiftyNumberPrefix(std::string_view line);

// A post begins at line i (line i+1 must exist for the NIFTY and BM tests).
bool IsNiftyHeader(const Lines& lines, std::size_t i);
bool IsBmHeader(const Lines& lines, std::size_t i);
bool IsOtherHeader(const Lines& lines, std::size_t i);

// NIFTY header fields. MessageNumber: bytes 1..5 of the first header line. RNo: the number between the
// first "(" and the first ")" of the second line (leading blanks allowed; none when unreadable).
// ParentNumber: bytes 24..28 of the second line when it has 29 bytes or more, trimmed of blanks and
// control bytes, and only when exactly five digits remain.
std::string_view MessageNumber(std::string_view headerLine);
std::optional<std::int32_t> RNo(std::string_view secondLine);
std::optional<std::string_view> ParentNumber(std::string_view secondLine);

// Lines [first, end) of one post or block.
struct PostSpan {
  std::size_t first = 0;
  std::size_t end = 0;
  bool operator==(const PostSpan&) const = default;
};

// True when a post begins at line i in layout Nifty, Bm or Other (the NIFTY test for the NIFTY layouts).
bool BeginsPost(HostLayout layout, const Lines& lines, std::size_t i);

// The post (Nifty, Bm, Other) or block (TwoLine) that holds line k; none when line k lies before the
// first post, or (TwoLine) when no line of 6 bytes or more is at or above k.
std::optional<PostSpan> PostHolding(HostLayout layout, const Lines& lines, std::size_t k);

// BM: a post counts only when its numbered (second) line has 20 bytes or more. Other layouts: always.
bool PostCounts(HostLayout layout, const Lines& lines, const PostSpan& post);

// Index of the line the result list shows for a post: the numbered line for BM, else the first line.
std::size_t ShownLine(HostLayout layout, const PostSpan& post);

}  // namespace logven::engine
