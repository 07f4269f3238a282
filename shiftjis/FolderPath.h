#pragma once
// Folder paths of the host as bytes: the separator "/" (never the second byte of a Shift-JIS
// character, nor part of a UTF-8 one, so no byte before it needs looking at), a folder with exactly
// one or no trailing separator, and the levels a path passes through from the root down. The root
// "/" keeps its separator.
#include <string>
#include <string_view>
#include <vector>

namespace logven::text {

inline constexpr char kPathSeparator = '/';

// The path without its trailing separator (one; the root "/" stays as it is).
std::string YenCut(std::string_view path);
// The path with a trailing separator (added when it has none).
std::string YenAdd(std::string_view path);

// The folders a path passes through from the root down: "/home/u/VuVIRU32/LOGVEN/" gives "/",
// "/home", "/home/u", "/home/u/VuVIRU32", "/home/u/VuVIRU32/LOGVEN". Each is the path up to a
// separator, without it (the first keeps it); bytes after the last separator name no folder.
std::vector<std::string> FolderLevels(std::string_view path);

// The names of those levels, as a folder browser lists them: "/home/u/" gives "/", "home", "u". The
// first keeps its separator; bytes after the last separator are one more name.
std::vector<std::string> LevelNames(std::string_view path);

}  // namespace logven::text
