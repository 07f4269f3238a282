#pragma once
// What an editor named in the settings ("Editor") gets for a registered log. It cannot read an
// archive or another encoding, so it gets the log's Shift-JIS text as the search reads it
// (archive::LogTextReader), in a copy of its own: a file only the user can reach, read-only, named
// after the log (an archive's: "ARCHIVE.TXT", a member's "ARCHIVE - MEMBER"), in a folder of the
// user's cache made for the user alone. A loose log in Shift-JIS goes to the editor as it is. The
// copies of a run are removed at the next start.
#include <cstdint>
#include <optional>
#include <string>

namespace logven::mainwin {

struct EditorFile {
  std::string path;  // what the editor opens
  // What could not be read or written (a path, or "ARCHIVE|MEMBER", UTF-8) and why, in Japanese;
  // why is empty on success.
  std::string where, why;
};

// editorCommand: the settings value "Editor" ("" for the program's own display, which reads every
// log itself and gets the path as it is). member: an archive's file by its place, from 0; none for
// every file.
EditorFile FileForEditor(const std::string& editorCommand, const std::string& logPath,
                         std::optional<std::int64_t> member = std::nullopt);

// The folder of the copies: $XDG_CACHE_HOME (~/.cache without it)/VELKO RODA32/LOGVEN-editor.
std::string EditorCopyFolder();
// Removes the copies made before (at the start of a run): the folder's entries, never what a link
// there points to.
void RemoveEditorCopies();

// A copy's file name: the log's, an archive's with ".TXT", a member's after the archive's; a "/"
// in a member's path becomes "_". member: as messages name it (UTF-8), empty for a whole log.
std::string EditorCopyName(const std::string& logPath, bool archive, const std::string& member);

}  // namespace logven::mainwin
