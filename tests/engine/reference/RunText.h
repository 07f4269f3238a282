#pragma once
// The lines a run writes: the summary (what the result list shows) and the result text (the posts),
// in their formats. Shift-JIS.
#include <cstdint>
#include <string>
#include <string_view>

#include "ReferenceSearch.h"

namespace logven::reference {

// The run's own lines: start, file start, file end, end. Counts are decimal, without padding.
std::string StartLine(std::string_view heading);
std::string FileStartLine(std::string_view fileName);
std::string FileEndLine(std::string_view fileName, std::int64_t count);
std::string EndLine(std::string_view heading, std::int64_t total);
// The break and error lines, and the line after each TwoLine block that does not end its file.
inline constexpr std::string_view kBreakLine = "[BREAK]";
inline constexpr std::string_view kErrorLine = "[Error]";
inline constexpr std::string_view kBlockSeparator = "--------------------";  // twenty hyphens

// The name result lines show for an entry: the name it is shown by, or the last part of its path,
// after its last "/".
std::string FileName(const engine::RegisteredEntry& entry);

// Fills an Output and tells the hook of every summary line as it comes.
class RunText {
 public:
  RunText(Output& out, const Hooks& hooks) : out_(out), hooks_(hooks) {}

  void Summary(std::string_view line, std::optional<std::uint64_t> postStart = std::nullopt);
  void Result(std::string_view line);
  void Both(std::string_view line) {
    Summary(line);
    Result(line);
  }
  // The bytes of the result text so far, CR LF after every line.
  std::uint64_t resultBytes() const { return resultBytes_; }

 private:
  Output& out_;
  const Hooks& hooks_;
  std::uint64_t resultBytes_ = 0;
};

}  // namespace logven::reference
