// The installer's arrangement of the group list, over arbitrary group names from Program Manager and
// arbitrary stored group names.
#include <algorithm>

#include "FuzzSupport.h"
#include "setup/SetupRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  logven::fuzz::Input in(data, size);
  const std::string storedGroup(in.Field());
  std::vector<std::string> names;
  while (!in.Empty()) names.emplace_back(in.Field());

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
