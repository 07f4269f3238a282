#pragma once
// A plain, line-by-line reader of generated logs, written straight from the layout rules, so the
// tests can check the generator's own bookkeeping against it.
#include "Layout.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace logven::bench::check {

std::vector<std::string_view> cutLines(std::string_view text);

// Empty when every byte forms a Shift-JIS character (no NUL); otherwise what is wrong and where.
std::string shiftJisFault(std::string_view text);

bool isLeadByte(unsigned char c);
// Single-byte ASCII letters upper-cased; the second byte of a double-byte character left alone.
std::string upperText(std::string_view text);
// `needle` (already upper-cased) in upperText(line), not starting on a second byte.
bool holdsWord(std::string_view line, std::string_view upperNeedle);
// Byte-wise, ASCII letters compared without case everywhere: what a grep without Shift-JIS sees.
bool holdsBytes(std::string_view line, std::string_view needle, bool ignoreCase);

bool isNiftyHeader(const std::vector<std::string_view>& lines, std::size_t i);
bool isBmHeader(const std::vector<std::string_view>& lines, std::size_t i);
bool isOtherHeader(const std::vector<std::string_view>& lines, std::size_t i);
int readRno(std::string_view second);             // -1 when unreadable
std::string readParent(std::string_view second);  // empty when the post has no parent

// Posts (or blocks) a keyword search reports in one file.
std::uint64_t reportedPosts(const std::vector<std::string_view>& lines, Layout layout,
                            const std::vector<std::string>& upperWords, bool matchAll);

// Posts of the whole-tree thread search for message `number` of `rno` over the files' lines.
std::uint64_t threadTreeSize(const std::vector<std::vector<std::string_view>>& files, int rno,
                             const std::string& number);

std::map<std::string, std::string> readManifest(const std::string& path);

}  // namespace logven::bench::check
