#pragma once
// Which lines begin a post in each host layout, the fields of a NIFTY post header, and the post (or
// block) that holds a line. Every test looks at lines as read, never upper-cased; lines are numbered
// from 0, bytes within a line from 1.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "HostLayout.h"
#include "LogLines.h"

namespace logven::reference {

using engine::HostLayout;

// A post begins at line i. The NIFTY and BM tests need line i+1.
bool IsNiftyHeader(const Lines& lines, std::size_t i);
bool IsBmHeader(const Lines& lines, std::size_t i);
bool IsOtherHeader(const Lines& lines, std::size_t i);

// Bytes 1 to 5 are digits and byte 6 is "/" (the first half of the NIFTY test).
bool HasNumberAndSlash(std::string_view line);

// NIFTY header fields. MessageNumber: bytes 1 to 5 of the first header line. RNo: the number between
// the first byte "(" and the first ")" of the second line; none when unreadable. ParentNumber: bytes
// 24 to 28 of the second line when it has 29 bytes or more, trimmed, and only when five digits remain.
std::string_view MessageNumber(std::string_view firstLine);
std::optional<std::int32_t> RNo(std::string_view secondLine);
std::optional<std::string_view> ParentNumber(std::string_view secondLine);

// Lines [first, end) of one post or block.
struct PostSpan {
  std::size_t first = 0;
  std::size_t end = 0;
  bool operator==(const PostSpan&) const = default;
};

// True when the layout's test (NIFTY for the NIFTY layouts) holds at line i.
bool BeginsPost(HostLayout layout, const Lines& lines, std::size_t i);

// The post (Nifty, Bm, Other) or block (TwoLine) that holds line k; none when line k lies before the
// first post, or (TwoLine) when no line of 6 bytes or more is at or above k.
std::optional<PostSpan> PostHolding(HostLayout layout, const Lines& lines, std::size_t k);

// BM: a post counts only when its numbered (second) line has 20 bytes or more. Other layouts: always.
bool PostCounts(HostLayout layout, const Lines& lines, const PostSpan& post);

// The line the result list shows for a post: the numbered line for BM, else the first line.
std::size_t ShownLine(HostLayout layout, const PostSpan& post);

}  // namespace logven::reference
