/*
 * Lists mounted volumes through QStorageInfo, drops pseudo file systems and system runtime tmpfs
 * mounts, and describes each remaining volume with a kind from classifyDrive. classifyDrive tests
 * the file system before the mount point, so an nfs volume mounted under /media is Network, not
 * Removable.
 */
#include "platform/Drives.h"

#include <QStorageInfo>
#include <algorithm>

namespace logven::platform {
namespace {

bool startsWith(const std::string& s, const std::string& prefix) {
  // A string shorter than the prefix compares unequal, so "/run" does not start with
  // "/run/media/".
  return s.compare(0, prefix.size(), prefix) == 0;
}

bool isPseudo(const std::string& fs) {
  static const char* pseudo[] = {"proc",   "sysfs",   "devtmpfs",    "devpts",   "cgroup",  "cgroup2", "securityfs",
                                 "pstore", "debugfs", "tracefs",     "configfs", "fusectl", "mqueue",  "hugetlbfs",
                                 "bpf",    "autofs",  "binfmt_misc", "squashfs", "nsfs",    "efivarfs"};
  // Only exact names match; "fuse.sshfs" is not covered by "sshfs".
  return std::any_of(std::begin(pseudo), std::end(pseudo), [&](const char* p) { return fs == p; });
}

}  // namespace

DriveKind classifyDrive(const std::string& fs, const std::string& mount) {
  static const char* network[] = {"nfs",           "nfs4",  "cifs",        "smbfs", "smb3",
                                  "fuse.sshfs",    "sshfs", "9p",          "afs",   "ncpfs",
                                  "fuse.smbnetfs", "davfs", "fuse.davfs2", "ceph",  "glusterfs"};
  if (std::any_of(std::begin(network), std::end(network), [&](const char* n) { return fs == n; }))
    return DriveKind::Network;
  if (fs == "iso9660" || fs == "udf") return DriveKind::CdRom;
  if (fs == "tmpfs" || fs == "ramfs") return DriveKind::RamDisk;
  if (startsWith(mount, "/media/") || startsWith(mount, "/run/media/")) return DriveKind::Removable;
  return DriveKind::Fixed;
}

std::vector<DriveInfo> listDrives() {
  std::vector<DriveInfo> drives;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    std::string fs = volume.fileSystemType().toStdString();
    std::string root = volume.rootPath().toStdString();
    if (isPseudo(fs)) continue;
    // Runtime folders of the system are no place a user browses for logs.
    if (fs == "tmpfs" && (startsWith(root, "/run") || startsWith(root, "/dev") || startsWith(root, "/sys"))) continue;
    DriveInfo d;
    d.root = root;
    d.fileSystem = fs;
    d.label = volume.name().toStdString();
    // A volume without a label shows its device instead.
    d.volumeName = d.label.empty() ? volume.device().toStdString() : d.label;
    d.kind = classifyDrive(fs, root);
    // Ready only when the volume is both valid and ready.
    d.ready = volume.isValid() && volume.isReady();
    drives.push_back(std::move(d));
  }
  // Plain string order of roots, so "/" sorts before "/boot".
  std::sort(drives.begin(), drives.end(), [](const DriveInfo& a, const DriveInfo& b) { return a.root < b.root; });
  return drives;
}

}  // namespace logven::platform
