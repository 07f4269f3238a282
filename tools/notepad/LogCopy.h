#pragma once
// A log shown as the search reads it: an archive's members and a log in UTF-8, EUC-JP or ISO-2022-JP
// are shown in Shift-JIS, read by the search's own rules (engine::OpenLog guesses the encoding and
// converts; logven_archive reads the members). A member can be read only from its start on, and the
// places of a converted log are those of its Shift-JIS text, so such a log is copied, converted,
// into a temporary file, in constant memory. The file leaves its folder as soon as it is made, before
// a byte is written, so nothing stays behind whatever becomes of the display; the copy goes on in a
// thread of its own while the display already shows what it has written.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ByteSource.h"
#include "shiftjis/LogEncoding.h"

namespace logven::notepad {

// The copy being written. Its owner reads ready() and done() as often as it likes (from one thread);
// destroying it stops the copy and waits for its thread.
class LogCopier {
 public:
  virtual ~LogCopier() = default;
  // Bytes of the copy that may be shown: whole lines (a CR LF never cut in two, no character cut),
  // all of them once done.
  virtual std::int64_t ready() const = 0;
  // The share of the log read so far, from 0 to 1; none when the log's size is not known (a member).
  virtual std::optional<double> share() const = 0;
  virtual bool done() const = 0;
  // Asks the copy to stop after the block it is reading; it ends without a failure.
  virtual void stop() = 0;
  // Once done: what could not be read (a path, or "ARCHIVE|MEMBER", UTF-8) and why, in Japanese;
  // why is empty when the copy is whole or was stopped.
  virtual std::string where() const = 0;
  virtual std::string why() const = 0;
};

struct LogCopy {
  // The Shift-JIS text, open before the copy is written: it grows as the copier writes (take
  // ready() bytes of it). Null when the log needs no copy (a file in Shift-JIS, or in no encoding,
  // which the display shows as it is) and on a failure before anything was copied.
  std::shared_ptr<FileSource> copy;
  std::unique_ptr<LogCopier> copier;
  // The member shown (UTF-8); empty for a whole log.
  std::string member;
  // The encoding the text was converted from; none when it was Shift-JIS already (a member).
  std::optional<text::LogEncoding> convertedFrom;
  // What could not be read (a path, or "ARCHIVE|MEMBER", UTF-8) and why, in Japanese; why is empty
  // while nothing failed.
  std::string where, why;
};

// The log at path (bytes, absolute) as the search reads it. member: the file of an archive to show,
// by its place among the archive's files, from 0; none: every file of an archive one after another,
// each after the line that names it in a search's results ("[ARCHIVE|MEMBER]"). Returns once the
// log is open and its encoding known (for a member: once the archive has been read up to it); the
// copy goes on in the background.
LogCopy copyLogText(const std::string& path, std::optional<std::int64_t> member);

// The end of the last whole line among the bytes [0, n) of a text written so far (0 when none ends):
// past its LF, or past a CR that is not the last byte (an LF may follow it).
std::size_t wholeLinesEnd(const char* bytes, std::size_t n);

}  // namespace logven::notepad
