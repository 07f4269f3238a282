#pragma once
// A log shown as the search reads it: an archive's members and a log in UTF-8, EUC-JP or ISO-2022-JP
// are shown in Shift-JIS, read by the search's own rules (engine::OpenLog guesses the encoding and
// converts; logven_archive reads the members). A member can be read only from its start on, and the
// places of a converted log are those of its Shift-JIS text, so such a log is copied, converted,
// into a temporary file, in constant memory; the file leaves its folder as soon as it is open, so
// nothing stays behind whatever becomes of the display.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ByteSource.h"
#include "shiftjis/LogEncoding.h"

namespace logven::notepad {

struct LogCopy {
  // The Shift-JIS text; null when the log needs no copy (a file in Shift-JIS, or in no encoding,
  // which the display shows as it is) and on a failure.
  std::shared_ptr<FileSource> copy;
  // The member shown (UTF-8); empty for a whole log.
  std::string member;
  // The encoding the text was converted from; none when it was Shift-JIS already (a member).
  std::optional<text::LogEncoding> convertedFrom;
  // What could not be read (a path, or "ARCHIVE|MEMBER", UTF-8) and why, in Japanese; why is empty
  // while nothing failed.
  std::string where, why;
};

// Whether the file at path is read as an archive (told by its name).
bool isArchiveLog(const std::string& path);

// The log at path (bytes, absolute) as the search reads it. member: the file of an archive to show,
// by its place among the archive's files, from 0; none: every file of an archive one after another,
// each after the line that names it in a search's results ("[ARCHIVE|MEMBER]").
LogCopy copyLogText(const std::string& path, std::optional<std::int64_t> member);

}  // namespace logven::notepad
