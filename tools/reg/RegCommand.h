#pragma once
// logven-reg: the settings store from the command line, with the syntax of Windows reg.exe.
//   logven-reg query  KEY [/v NAME | /ve]
//   logven-reg add    KEY [/v NAME | /ve] [/t REG_SZ] [/d DATA] [/f]
//   logven-reg delete KEY [/v NAME | /ve | /va] [/f]
// KEY begins with HKCU, HKLM, HKU or their long names. Texts are UTF-8.
#include <iosfwd>
#include <string>
#include <vector>

namespace logven::tools {

inline constexpr const char* kRegNotFound = "ERROR: The system was unable to find the specified registry key or value.";

// Runs one command (arguments without the program name); gives the exit code. Questions (overwrite,
// delete without /f) are read from in. The usage text names manualPage when it is given.
int runRegCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                  const std::string& manualPage = {});

}  // namespace logven::tools
