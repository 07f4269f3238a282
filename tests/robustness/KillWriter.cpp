// Helper of the kill test: replaces a list file or the settings store again and again, switching
// between two versions, until it is killed.
//   robustness_writer list PATH        WriteListFile, the way the window saves its lists
//   robustness_writer settings FOLDER  FileSettingsStore writes, the way the window saves settings
#include <cstdio>
#include <cstring>

#include "KillWriterData.h"
#include "mainwin/ListFile.h"
#include "platform/FileSettingsStore.h"

using namespace logven;

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string path = argv[2];
  const auto oldList = robustness::ListVersion(false), newList = robustness::ListVersion(true);
  platform::FileSettingsStore store(path);
  for (unsigned round = 0;; ++round) {
    const bool newer = round % 2 == 0;
    if (std::strcmp(argv[1], "list") == 0) {
      if (!mainwin::WriteListFile(path, newer ? newList : oldList)) return 3;
    } else {
      for (int k = 0; k < robustness::kSettingsValues; ++k) {
        if (!store.writeValue(platform::RootKey::CurrentUser, robustness::kSettingsKey, robustness::SettingsName(k),
                              robustness::SettingsVersion(newer, k)))
          return 3;
      }
    }
  }
}
