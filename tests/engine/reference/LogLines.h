#pragma once
// A log file as the search sees it: its bytes read whole and cut into lines. Lines are views into the
// one buffer that holds the file.
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceSearch.h"

namespace logven::reference {

using Lines = std::vector<std::string_view>;

// A line ends at CR, at LF, or at CR followed by LF; the line ends are no part of the lines. A NUL
// byte ends the text. The last line needs no line end, a line end at the very end adds no empty line,
// and an empty text has no lines.
Lines CutLines(std::string_view bytes);

// One file read whole. Not copyable: its lines point into its own buffer.
class LogText {
 public:
  LogText() = default;
  LogText(const LogText&) = delete;
  LogText& operator=(const LogText&) = delete;

  // Reads the file at path (native path) whole; false when it cannot be opened or read.
  bool Read(const std::string& path);
  // Reads the entry whole: through bytes when given, else from its path.
  bool Read(const FileBytes& bytes, const engine::RegisteredEntry& entry);
  // Takes the given bytes.
  void Assign(std::string bytes);

  const Lines& lines() const { return lines_; }

 private:
  std::string bytes_;
  Lines lines_;
};

}  // namespace logven::reference
