// The Windows command-line rules over arbitrary lines, as the settings value "Editor" holds one: they
// never crash, quoting any argument list and cutting the line again gives the list back, and the
// editor's start is the line's program with its arguments and the files after them (the program's
// own text display, with its options, when the line names no program).
#include "FuzzSupport.h"
#include "platform/CommandLine.h"
#include "platform/Launcher.h"

using namespace logven::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)logven::fuzz::ScratchDir();
  logven::fuzz::Input in(data, size);
  const std::string line(in.Field());
  const auto args = splitWindowsCommandLine(line);

  // The rest of the input is an argument list, fields apart; a plain program name leads it.
  std::vector<std::string> wanted{"prog"};
  while (!in.Empty()) {
    std::string a(in.Field());
    if (a.find('\0') != std::string::npos) continue;
    wanted.push_back(std::move(a));
  }
  std::string joined = "prog";
  for (std::size_t i = 1; i < wanted.size(); ++i) joined += " " + quoteWindowsArgument(wanted[i]);
  FUZZ_REQUIRE(splitWindowsCommandLine(joined) == wanted);

  // The editor's start from the line, with the wanted arguments as the files.
  const std::vector<std::string> files(wanted.begin() + 1, wanted.end());
  const std::vector<std::string> options{"--at=1"};
  const ProgramStart start = textEditorStart(line, options, files, "/work");
  FUZZ_REQUIRE(start.workingFolder == "/work");
  std::vector<std::string> expected;
  if (args.empty() || args.front().empty()) {
    FUZZ_REQUIRE(isOwnTextDisplay(line));
    FUZZ_REQUIRE(start.program == helperProgram(kEditorProgram));
    expected = options;
  } else {
    FUZZ_REQUIRE(!isOwnTextDisplay(line));
    FUZZ_REQUIRE(start.program == args.front());
    expected.assign(args.begin() + 1, args.end());
  }
  expected.insert(expected.end(), files.begin(), files.end());
  FUZZ_REQUIRE(start.arguments == expected);
  return 0;
}
