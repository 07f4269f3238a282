// A desktop icon: its folder made when the home has none, the launcher executable and, through the
// desktop's own "gio" tool, marked trusted; without gio (or when gio fails) it is executable all
// the same.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "TempHome.h"
#include "platform/DesktopLauncher.h"

namespace logven::platform {
namespace {

namespace fs = std::filesystem;
using testing::makeTempDir;
using testing::readFile;
using testing::writeFile;

// Runs the body with PATH holding only the given folder.
template <typename Body>
void withPath(const std::string& path, Body body) {
  const QByteArray saved = qgetenv("PATH");
  qputenv("PATH", QByteArray::fromStdString(path));
  body();
  qputenv("PATH", saved);
}

TEST(DesktopLauncher, MadeExecutableAndMarkedTrustedWhereGioIs) {
  const std::string root = makeTempDir("launcher");
  const std::string launcher = root + "/no desktop yet/ログベン.desktop";
  ASSERT_TRUE(makeFolderFor(launcher));
  EXPECT_TRUE(fs::is_directory(root + "/no desktop yet"));
  writeFile(launcher, "[Desktop Entry]\n");
  QFile::setPermissions(QString::fromStdString(launcher), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

  // A gio that writes down what it was asked and fails, as it does without a session.
  const std::string tools = root + "/bin";
  fs::create_directories(tools);
  writeFile(tools + "/gio", "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + root + "/asked\"\nexit 1\n");
  fs::permissions(tools + "/gio", fs::perms::owner_all);
  withPath(tools + ":/bin:/usr/bin", [&] { EXPECT_TRUE(trustLauncher(launcher)); });
  EXPECT_EQ(readFile(root + "/asked"), "set|" + launcher + "|metadata::trusted|true|");
  const QFile::Permissions mode = QFile::permissions(QString::fromStdString(launcher));
  EXPECT_TRUE(mode & QFile::ExeOwner);
  EXPECT_TRUE(mode & QFile::ExeGroup);
  EXPECT_FALSE(mode & QFile::ExeOther);  // only who may read it may run it

  // Without gio: executable all the same.
  const std::string other = root + "/other.desktop";
  writeFile(other, "[Desktop Entry]\n");
  withPath(root + "/nothing-here", [&] { EXPECT_TRUE(trustLauncher(other)); });
  EXPECT_TRUE(QFileInfo(QString::fromStdString(other)).isExecutable());
  EXPECT_FALSE(trustLauncher(root + "/missing.desktop"));
}

}  // namespace
}  // namespace logven::platform
