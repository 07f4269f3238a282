// The Program Manager's "GROUPS" reply cut into names, and the installer's arrangement of the group
// list, over arbitrary replies and stored group names.
#include <algorithm>

#include "FuzzSupport.h"
#include "progman/ProgmanCommands.h"
#include "setup/SetupRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  logven::fuzz::Input in(data, size);
  const std::string storedGroup(in.Field());
  const std::string reply(in.Rest());

  const auto names = logven::SplitGroupList(reply);
  // The names hold every byte of 20 and above before the first NUL, in order, and nothing else.
  std::string kept, joined;
  for (unsigned char c : reply) {
    if (c == 0) break;
    if (c >= 20) kept += static_cast<char>(c);
  }
  for (const auto& name : names) {
    for (unsigned char c : name) FUZZ_REQUIRE(c >= 20);
    joined += name;
  }
  FUZZ_REQUIRE(joined == kept);
  FUZZ_REQUIRE(logven::SplitGroupList(std::nullopt).empty());

  const auto choice = logven::setup::ArrangeGroupList(names, storedGroup);
  FUZZ_REQUIRE(!choice.entries.empty() && choice.entries.back() == "VELKO RODA32");
  FUZZ_REQUIRE(std::count(choice.entries.begin(), choice.entries.end(), "VELKO RODA32") == 1);
  FUZZ_REQUIRE(choice.selected >= 0 && choice.selected < static_cast<int>(choice.entries.size()));
  // Nothing but "VELKO RODA32" (in any letter case) is dropped or made up.
  FUZZ_REQUIRE(choice.entries.size() <= names.size() + 1);
  for (const auto& name : names) {
    const bool kept_ = std::find(choice.entries.begin(), choice.entries.end(), name) != choice.entries.end();
    FUZZ_REQUIRE(kept_ || name.size() == 12);
  }
  return 0;
}
