#include "StoredVersion.h"

#ifdef LOGVEN_CLI_SETTINGS
#include "platform/SettingsStore.h"
#endif

namespace logven::cli {

std::string StoredVersionText() {
#ifdef LOGVEN_CLI_SETTINGS
  const auto value =
      platform::settingsStore().readValue(platform::RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN", "Version");
  return value.value_or(std::string());
#else
  return {};  // built without the settings store: the label reads "?.?"
#endif
}

}  // namespace logven::cli
