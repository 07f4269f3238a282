/*
 * Builds each installer test's world and takes it down. SetUp writes a fresh source folder holding
 * an executable script and three other files. It roots the shell folders in a new temporary
 * folder, deletes the program's keys from the process-wide store and resets box hooks and
 * recording. TearDown stops recording and hands nullptr to each platform setter. The helpers read
 * recorded boxes and the store through the same services SetUp reset, so they reflect only the
 * current test; tests that loop call SetUp again to start over.
 */
#include "SetupFixture.h"

#include <QFile>

#include "ScriptedAnswers.h"
#include "TempHome.h"
#include "platform/Launcher.h"
#include "platform/ProgramManager.h"
#include "platform/SettingsStore.h"

namespace logven::testing {

using platform::RootKey;

void SetupFixture::SetUp() {
  // The trailing separator lets callers append bare names, as source + "LOGVEN" does; tests strip
  // it with substr(0, size - 1) when they compare folder paths.
  source = makeTempDir("from") + "/";
  // A build of the program carries the class names of its two windows.
  writeFile(source + "LOGVEN", "#!/bin/sh\n# TLOGVEN_VELKO TLOGVEN_SETUP\necho installed program\n");
  // Owner read, write and execute, so the install test can check that the copy is still
  // executable.
  QFile::setPermissions(QString::fromStdString(source + "LOGVEN"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  writeFile(source + "LOGVEN.TXT", "readme");
  writeFile(source + "LOGVEN.HLP", "<html>help</html>");
  writeFile(source + "logven-help", "help viewer");
  exePath = source + "LOGVEN";

  shell = makeTempDir("shell");
  // Menu items, autostart entries and icons land under this test's own root, so nothing one test
  // writes is seen by the next; one test swaps in an empty startup group name.
  platform::setShellFolders(std::make_unique<TestShellFolders>(shell, platform::kStartupGroupName));
  auto& store = platform::settingsStore();
  // The store outlives a single test, so the keys an earlier test wrote under both roots are
  // deleted before each test starts.
  for (const char* key : {"Software\\VELKO RODA32", "Software\\Unin_VELKO RODA32"})
    store.deleteKey(RootKey::CurrentUser, key);
  store.deleteKey(RootKey::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LOGVEN");

  boxwatch::ClearHooks();
  boxwatch::SetBoxRecording(true);
  boxwatch::ClearRecordedBoxes();
  // An empty list, so any question that a test does not answer is answered as the helper answers
  // past the end of its list.
  answer({});
}

void SetupFixture::TearDown() {
  boxwatch::ClearHooks();
  boxwatch::SetBoxRecording(false);
  platform::setShellFolders(nullptr);
  platform::setProgramManager(nullptr);
  platform::setLauncher(nullptr);
  platform::setSettingsStore(nullptr);
}

void SetupFixture::answer(std::vector<int> answers) {
  boxwatch::SetBoxHook(answerQuestions(std::move(answers)));
}

std::vector<QString> SetupFixture::boxTexts(boxwatch::BoxKind kind) const {
  std::vector<QString> out;
  for (const auto& box : boxwatch::RecordedBoxes())
    if (box.kind == kind) out.push_back(box.text);
  return out;
}

// value_or("") makes a missing value read the same as an empty one; tests compare with "" to mean
// not recorded.
std::string SetupFixture::value(RootKey root, const std::string& key, const std::string& name) {
  return platform::settingsStore().readValue(root, key, name).value_or("");
}

bool SetupFixture::keyExists(RootKey root, const std::string& key) {
  return platform::settingsStore().keyExists(root, key);
}

// Matches TestShellFolders::programs(), so the path follows the test's own shell root.
std::string SetupFixture::groupEntry(const std::string& group) const {
  return shell + "/applications/" + group + "/ログベン.desktop";
}

}  // namespace logven::testing
