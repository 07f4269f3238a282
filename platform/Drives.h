#pragma once
// The drives of this host: mounted volumes, a "drive" being a volume's root folder. The kind of a
// drive is told by its file system and mount point.
#include <string>
#include <vector>

namespace logven::platform {

enum class DriveKind { Removable, Fixed, Network, CdRom, RamDisk };

struct DriveInfo {
  std::string root;        // mount point, e.g. "/" or "/media/usb"
  std::string volumeName;  // the volume's label, or its device when it has none
  std::string label;       // the volume's label alone (empty when it has none)
  std::string fileSystem;  // e.g. "ext4", "nfs"
  DriveKind kind = DriveKind::Fixed;
  bool ready = true;  // mounted and readable
};

// network: nfs, nfs4, cifs, smb*, sshfs and other fuse network file systems; CD-ROM: iso9660, udf;
// RAM: tmpfs, ramfs; removable: mounted under /media or /run/media; otherwise fixed.
DriveKind classifyDrive(const std::string& fileSystem, const std::string& mountPoint);

// The mounted volumes that a user would browse (pseudo file systems such as proc, sysfs, cgroup left
// out), sorted by root. Does not touch network volumes beyond what the mount table says.
std::vector<DriveInfo> listDrives();

}  // namespace logven::platform
