// logven-reg: reads and writes LOGVEN's settings store with the syntax of Windows reg.exe.
#include <iostream>

#include "RegCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return logven::tools::runRegCommand(args, std::cin, std::cout, std::cerr);
}
