/*
 * Checks the host's answers to the program's folder and drive queries: the executable's path and
 * folder, changing and reading the current folder, a Windows folder placed under XDG_DATA_HOME, a
 * drive root taken from HOME, and drive kinds derived from the file system type and mount point.
 * The drive list of the running host is also checked for order and content.
 */
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>

#include "TempHome.h"
#include "platform/Drives.h"
#include "platform/SystemFolders.h"

namespace logven::platform {
namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
  return qEnvironmentVariable(name).toStdString();
}

TEST(SystemFolders, ProgramAndCurrentFolder) {
  EXPECT_EQ(fs::path(executablePath()).filename(), "platform_test");
  EXPECT_EQ(executableFolder(), fs::path(executablePath()).parent_path().string());
  // fs::equivalent compares the folders themselves, so a symlink or another spelling of the
  // build's LOGVEN_BIN_DIR still matches.
  EXPECT_TRUE(fs::equivalent(executableFolder(), LOGVEN_BIN_DIR));

  std::string dir = testing::makeTempDir("cwd");
  ASSERT_TRUE(setCurrentFolder(dir));
  // currentFolder reports the canonical path, so the temporary folder is canonicalised before
  // comparing.
  EXPECT_EQ(currentFolder(), fs::canonical(dir).string());
  // A missing folder and an empty string are both refused with false and leave the current folder
  // as it was.
  EXPECT_FALSE(setCurrentFolder(dir + "/missing"));
  EXPECT_FALSE(setCurrentFolder(""));
  EXPECT_EQ(currentFolder(), fs::canonical(dir).string());
}

TEST(SystemFolders, WindowsFolderAndDriveRoot) {
  const std::string expected = env("XDG_DATA_HOME") + "/VELKO RODA32";
  // windowsFolder only builds the path and does not create the folder, so it is absent before and
  // after the call.
  EXPECT_FALSE(fs::exists(expected));
  EXPECT_EQ(windowsFolder(), expected);
  EXPECT_FALSE(fs::exists(expected));  // only the uninstall's copy makes it
  // driveRoot is HOME with a trailing slash.
  EXPECT_EQ(driveRoot(), env("HOME") + "/");
}

TEST(Drives, KindFromFileSystemAndMountPoint) {
  const struct {
    const char* fs;
    const char* mount;
    DriveKind kind;
  } cases[] = {
      {"ext4", "/", DriveKind::Fixed},
      {"btrfs", "/home", DriveKind::Fixed},
      {"vfat", "/media/usb", DriveKind::Removable},
      {"exfat", "/run/media/u/CARD", DriveKind::Removable},
      {"nfs4", "/srv/logs", DriveKind::Network},
      {"cifs", "/media/share", DriveKind::Network},
      {"fuse.sshfs", "/mnt/host", DriveKind::Network},
      {"iso9660", "/media/cdrom", DriveKind::CdRom},
      {"udf", "/mnt/dvd", DriveKind::CdRom},
      {"tmpfs", "/tmp", DriveKind::RamDisk},
      {"ramfs", "/mnt/ram", DriveKind::RamDisk},
      {"ext4", "/mediafiles", DriveKind::Fixed},
  };
  // The last case keeps ext4 at /mediafiles Fixed, so a mount point that merely begins with the
  // letters of /media gives no Removable kind.
  for (const auto& c : cases) EXPECT_EQ(classifyDrive(c.fs, c.mount), c.kind) << c.fs << " " << c.mount;
}

TEST(Drives, MountedVolumesIncludeTheRoot) {
  auto drives = listDrives();
  ASSERT_FALSE(drives.empty());
  // "/" sorts before every other absolute path, so a list sorted by root starts with it.
  EXPECT_EQ(drives.front().root, "/");  // sorted by root
  for (const auto& d : drives) {
    EXPECT_TRUE(fs::is_directory(d.root)) << d.root;
    // Pseudo file systems such as proc must not appear as drives.
    EXPECT_NE(d.fileSystem, "proc") << d.root;
  }
}

}  // namespace
}  // namespace logven::platform
