// The launcher's command-line parser over arbitrary lines: it never crashes, quoting any argument
// list and cutting the line again gives the list back, and the launch plan names a program exactly
// when the line does (with no shell anywhere between).
#include "FuzzSupport.h"
#include "platform/CommandLine.h"
#include "platform/Launcher.h"

using namespace logven::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)logven::fuzz::ScratchDir();  // settings store in the scratch home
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

  // The plan's arguments are the line's arguments after the program, as they were cut.
  const LaunchPlan plan = planLaunch(line, logven::fuzz::ScratchDir());
  if (args.empty() || args.front().empty()) {
    FUZZ_REQUIRE(plan.failure == kLaunchNoProgram && plan.program.empty());
  } else {
    FUZZ_REQUIRE(!plan.program.empty());
    FUZZ_REQUIRE(plan.arguments.size() >= args.size() - 1);
    FUZZ_REQUIRE(std::equal(args.begin() + 1, args.end(), plan.arguments.end() - (args.size() - 1)));
  }
  return 0;
}
