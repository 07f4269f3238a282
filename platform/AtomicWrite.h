#pragma once
// A whole small file by its path's bytes (a path need not be UTF-8): read at once, or replaced so that
// a reader sees the old file or the new one, never half of one. The new bytes go to a temporary file
// beside the file, which is then renamed onto its name. A regular file that existed keeps its
// permissions.
//
// The temporary files are named "<name>.tmp<pid>-<n>". One that a killed writer left is removed by
// the next write of the same name (removeStaleTemporaries), once its writer is no longer running.
#include <optional>
#include <string>

namespace logven::platform {

// The program's own files (entries, menu files, icons, the settings store): a symbolic link standing
// at the name is replaced by the file, never followed, so whatever it points at stays as it was.
bool replaceFileAtomically(const std::string& path, const std::string& bytes);

// The user's data files (the lists of registered files and keywords): a link at the name stays a
// link, and the file it points at is replaced, as the user set it up.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

// The file's bytes; nothing when it cannot be read (missing, a folder, no permission).
std::optional<std::string> readWholeFile(const std::string& path);

// A fresh temporary name beside path, of the form above.
std::string temporaryNameBeside(const std::string& path);

// Removes the temporary files of path's name ("<name>.tmp<pid>-<n>") whose writer has ended. Files of
// other names, and those of a writer still running, stay.
void removeStaleTemporaries(const std::string& path);

// Whether a folder entry's name is one of those temporary names of `name`; gives the writer's pid.
bool isTemporaryNameOf(const std::string& entry, const std::string& name, long* pid = nullptr);

}  // namespace logven::platform
