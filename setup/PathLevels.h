#pragma once
// A folder path cut into its levels from the root down: "/home/u/VuVIRU32/LOGVEN/" gives "/",
// "/home", "/home/u", "/home/u/VuVIRU32", "/home/u/VuVIRU32/LOGVEN". The installer creates missing
// levels in this order, and the self-removal copy removes them in the reverse order.
//
// With the Windows separator "\" the path is Shift-JIS text: a lead byte takes the next byte with
// it, so a 0x5C that is the second byte of a character (表 is 0x95 0x5C) never cuts the path. With
// the host's "/" (never a second byte) no pairing is done, which keeps UTF-8 names whole too.
#include <string>
#include <vector>

#include "platform/YeNADDCUT.h"

namespace logven::setup {

// Appends the path's segments, each ending in its separator; bytes after the last separator, and
// anything from a double quote on, are not appended.
void SplitPathSegments(const std::string& path, std::vector<std::string>& list, char separator = kPathSeparator);

// Fills the list with the levels: the first segment as it is, then the join of the first i
// segments without a trailing separator.
void BuildPathLevels(const std::string& path, std::vector<std::string>& list, char separator = kPathSeparator);

}  // namespace logven::setup
