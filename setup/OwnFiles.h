#pragma once
// What on disk is the program's own, so that the installer replaces and removes nothing else. A
// stored value (the install folder, the group, the hand-over) only says where to look: what is found
// there is judged by itself. Paths are native bytes.
#include <string>
#include <vector>

namespace logven::setup {

// Two paths name the same file (links followed); false when either is missing.
bool SameFile(const std::string& a, const std::string& b);

// Whether a path names a regular file (not a link) that is a build of this program: it carries the
// class names of the program's two windows.
bool IsProgramOfOurs(const std::string& path);

// Whether two files hold the same bytes (links followed); false when either cannot be read.
bool SameBytes(const std::string& a, const std::string& b);

// Whether the path names a regular file itself (not a link).
bool IsRegularFile(const std::string& path);

// Whether something stands at the path: a file, a folder or a link (also one that points nowhere).
bool Present(const std::string& path);

// Removes the file or link at the path (a link as a link) and the temporary files that a killed
// writer left beside it under its name. true when nothing stands at the path afterwards.
bool RemoveOwnFile(const std::string& path);

// The first of the folders that cannot be changed (an entry made or removed in it) by this user,
// or "" when every one can. A folder that does not exist yet counts by the nearest folder above it.
std::string FirstUnwritableFolder(const std::vector<std::string>& folders);

// The names in `folder` (of those given) that hold something other than the same-named file of
// `source`: a different file, a link, a folder. Names not present in `folder` are not listed.
std::vector<std::string> ForeignFiles(const std::string& folder, const std::string& source,
                                      const std::vector<std::string>& names);

// The removable empty folders of an install folder: `folder` and each folder above it while empty,
// stopping below the home folder (which stays, as does everything above it).
void RemoveEmptyInstallFolders(const std::string& folder);

}  // namespace logven::setup
