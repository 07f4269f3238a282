#pragma once
// A log file as the engine sees it: bytes cut into lines (the engine's CutLines). Lines are views
// into the one buffer that holds the file.
#include <string>

#include "searcher/LineEnds.h"

namespace logven::engine {

struct SearchOptions;
struct RegisteredEntry;

// One file read whole. Not copyable: its lines point into its own buffer.
class LogText {
 public:
  LogText() = default;
  LogText(const LogText&) = delete;
  LogText& operator=(const LogText&) = delete;

  // Reads the file at path (native path) whole and cuts it; false when it cannot be opened or read.
  bool Read(const std::string& path);
  // Takes the given bytes (tests, already-read data).
  void Assign(std::string bytes);
  // Reads the entry whole: from options.openSource when there is one, else from its path.
  bool Read(const SearchOptions& options, const RegisteredEntry& entry);

  const Lines& lines() const { return lines_; }

 private:
  std::string bytes_;
  Lines lines_;
};

}  // namespace logven::engine
