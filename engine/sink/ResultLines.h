#pragma once
// The line formats of the result list and the result text (Shift-JIS).
#include <cstdint>
#include <string>
#include <string_view>

namespace logven::engine {

std::string StartLine(std::string_view heading);                         // "[START - " heading "]"
std::string FileStartLine(std::string_view fileName);                    // "[" name "]"
std::string FileEndLine(std::string_view fileName, std::int64_t count);  // "[/" name " - " n "]"
std::string EndLine(std::string_view heading, std::int64_t total);       // "[END - " heading " - " n "]"
inline constexpr std::string_view kBreakLine = "[BREAK]";
inline constexpr std::string_view kErrorLine = "[Error]";
inline constexpr std::string_view kBlockSeparator = "--------------------";  // after a TwoLine block

// The last part of a native path, after its last "/".
std::string FileNameOf(std::string_view path);

}  // namespace logven::engine
