#pragma once
// Runs a program with arguments and collects its exit status and output.
#include <string>
#include <vector>

namespace logven::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args);

// The logven-cli of this build.
inline std::string CliPath() {
  return std::string(LOGVEN_BIN_DIR) + "/logven-cli";
}

}  // namespace logven::testing
