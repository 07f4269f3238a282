// Runs the real LOGVEN, copied into an AppDir of its own, for every row of the start's choice table
// and checks which window it opened (by the class presence its process holds) or that it ended at
// once. The test process itself plays "another copy" whose window is open by holding a presence.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <memory>
#include <vector>

#include "TempHome.h"
#include "platform/Registry.h"
#include "platform/WindowPresence.h"

namespace logven {
namespace {

namespace fs = std::filesystem;
using platform::kMainWindowClass;
using platform::kSetupWindowClass;

constexpr const char* kSettingsKey = "Software\\VELKO RODA32\\LOGVEN";

// Whether process pid holds a presence of the class (a locked file of its own in the class folder).
bool processHolds(qint64 pid, const char* windowClass) {
  QDir dir(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/logven-windows/" + windowClass);
  for (const QString& name : dir.entryList({QString::number(pid) + "-*.lock"}, QDir::Files)) {
    int fd = ::open(dir.filePath(name).toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0) continue;
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    if (held) return true;
  }
  return false;
}

struct Row {
  const char* name;
  const char* version;  // nullptr: no value stored
  const char* argument;
  const char* fileName;
  bool mainOpen;
  bool setupOpen;
  const char* window;  // nullptr: ends at once without a window
  int runMode;
};

class Entry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    appDir() = testing::makeTempDir("appdir");
    for (const char* name : {"LOGVEN", "unin_velko000", "UNIN_VELKO000"})
      fs::copy_file(std::string(LOGVEN_TESTBIN_DIR) + "/LOGVEN", appDir() + "/" + name);
  }
  static std::string& appDir() {
    static std::string dir;
    return dir;
  }

  void run(const Row& row) {
    SCOPED_TRACE(row.name);
    platform::settingsStore().deleteKey(platform::RootKey::CurrentUser, kSettingsKey);
    if (row.version) {
      ASSERT_TRUE(
          platform::settingsStore().writeValue(platform::RootKey::CurrentUser, kSettingsKey, "Version", row.version));
    }
    std::unique_ptr<platform::WindowPresenceHold> mainHold, setupHold;
    if (row.mainOpen) mainHold = platform::holdWindowClass(kMainWindowClass);
    if (row.setupOpen) setupHold = platform::holdWindowClass(kSetupWindowClass);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOGVEN_TEST_QUIT_AFTER_MS", "8000");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    QStringList args;
    if (*row.argument) args << row.argument;
    process.start(QString::fromStdString(appDir() + "/" + row.fileName), args);
    ASSERT_TRUE(process.waitForStarted(5000));

    // The program names its choice on standard error before its window shows.
    QByteArray report;
    QElapsedTimer clock;
    clock.start();
    while (!report.contains('\n') && clock.elapsed() < 15000) {
      process.waitForReadyRead(100);
      report += process.readAllStandardError();
      if (process.state() == QProcess::NotRunning) {
        report += process.readAllStandardError();
        break;
      }
    }

    if (!row.window) {
      bool ended = process.state() == QProcess::NotRunning || process.waitForFinished(10000);
      EXPECT_TRUE(ended) << "the start did not end at once";
      EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(process.exitCode(), 0);
      EXPECT_TRUE(report.startsWith("LOGVEN: no window")) << report.constData();
      return;
    }
    std::string expected = std::string("LOGVEN: ") + row.window + " RunMode=" + std::to_string(row.runMode);
    EXPECT_TRUE(report.startsWith(QByteArray::fromStdString(expected))) << report.constData();

    const qint64 pid = process.processId();
    bool holds = false;
    for (int i = 0; i < 200 && !holds && process.state() == QProcess::Running; ++i) {
      holds = processHolds(pid, row.window);
      if (!holds) QThread::msleep(25);
    }
    EXPECT_TRUE(holds) << "no presence of " << row.window;
    const char* other = std::string(row.window) == kMainWindowClass ? kSetupWindowClass : kMainWindowClass;
    EXPECT_FALSE(processHolds(pid, other));
    bool heldByTest = (row.window == std::string(kMainWindowClass)) ? row.mainOpen : row.setupOpen;
    if (!heldByTest) {
      EXPECT_TRUE(platform::windowClassExists(row.window));
    }

    // A crash leaves nothing behind that would keep the next start from opening.
    process.kill();
    process.waitForFinished(5000);
    if (!heldByTest) {
      EXPECT_FALSE(platform::windowClassExists(row.window));
    }
  }
};

// Rows in which the installer window starts an uninstall come last: their flows may leave files
// behind in the test's home.
const Row kRows[] = {
    {"first start installs", nullptr, "", "LOGVEN", false, false, kSetupWindowClass, 0},
    {"matching version", "11", "", "LOGVEN", false, false, kMainWindowClass, 0},
    {"leading zero", "011", "", "LOGVEN", false, false, kMainWindowClass, 0},
    // Read as the result header and the About box read it (there " 11" is 1.1).
    {"blank before the number", " 11", "", "LOGVEN", false, false, kMainWindowClass, 0},
    {"not a number", "x1", "", "LOGVEN", false, false, kSetupWindowClass, 0},
    {"older version", "10", "", "LOGVEN", false, false, kSetupWindowClass, 0},
    {"newer version", "12", "", "LOGVEN", false, false, kSetupWindowClass, 0},
    {"empty version", "", "", "LOGVEN", false, false, kSetupWindowClass, 0},
    {"capital argument is a normal start", "11", "/UNINSTALL", "LOGVEN", false, false, kMainWindowClass, 0},
    {"second start", "11", "", "LOGVEN", true, false, nullptr, 0},
    {"second start, version gone", "10", "", "LOGVEN", true, false, nullptr, 0},
    {"install while installer open", "10", "", "LOGVEN", false, true, nullptr, 0},
    {"main window beside an installer", "11", "", "LOGVEN", false, true, kMainWindowClass, 0},
    {"uninstall while main window open", "11", "/uninstall", "LOGVEN", true, false, kSetupWindowClass, 999},
    {"uninstall while installer open", "11", "/uninstall", "LOGVEN", false, true, kSetupWindowClass, 999},
    {"copy by its capital name", nullptr, "", "UNIN_VELKO000", true, true, kSetupWindowClass, 2},
    {"uninstall", "11", "/uninstall", "LOGVEN", false, false, kSetupWindowClass, 1},
    {"argument wins over the copy's name", "11", "/uninstall", "unin_velko000", false, false, kSetupWindowClass, 1},
};

TEST_F(Entry, ChoiceTableWithTheRealProgram) {
  for (const Row& row : kRows) run(row);
}

}  // namespace
}  // namespace logven
