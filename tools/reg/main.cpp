// logven-reg: reads and writes LOGVEN's settings store with the syntax of Windows reg.exe.
#include <iostream>

#include "RegCommand.h"
#include "platform/SystemFolders.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The manual page lies beside the program, in the build folder as in the installed one.
  const std::string manual = logven::platform::executableFolder() + "/logven-reg.1";
  return logven::tools::runRegCommand(args, std::cin, std::cout, std::cerr, manual);
}
