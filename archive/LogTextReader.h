#pragma once
// A registered log's text as the search reads it, in Shift-JIS, for programs that show or hand it
// on: an archive's member (or every member, each after the line that names it in a search's results,
// "[ARCHIVE|MEMBER]"), and a log in UTF-8, EUC-JP or ISO-2022-JP converted. The bytes go through the
// engine's own OpenLog, its converters and the archive's members, block by block in constant memory.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/searcher/ByteSource.h"
#include "shiftjis/LogEncoding.h"

namespace logven::engine {
class MemberList;
}

namespace logven::archive {

class LogTextReader {
 public:
  // Opens the log at path (bytes, absolute): an archive is read up to the member asked for (by its
  // place among the archive's files, from 0; none: every file), and the encoding is guessed. On a
  // failure why() says why at once.
  LogTextReader(const std::string& path, std::optional<std::int64_t> member);
  ~LogTextReader();
  LogTextReader(const LogTextReader&) = delete;
  LogTextReader& operator=(const LogTextReader&) = delete;

  // Whether the log's text differs from its bytes: false for a loose log in Shift-JIS, in no
  // encoding or not readable, which a program shows as it is.
  bool converts() const { return converts_; }
  // The member shown, as messages name it (UTF-8); empty for a whole log.
  const std::string& member() const { return member_; }
  // The encoding the text is converted from; none when it is Shift-JIS already (a member).
  std::optional<text::LogEncoding> convertedFrom() const { return convertedFrom_; }

  // The next bytes of the text: the count, 0 at the end, -1 on a failure (where() and why()).
  std::int64_t Read(char* out, std::size_t n);
  // The share of the log read so far, from 0 to 1 (any thread); none when not known (an archive).
  std::optional<double> share() const;

  // What could not be read (a path, or "ARCHIVE|MEMBER", UTF-8) and why, in Japanese; why is empty
  // while nothing failed.
  const std::string& where() const { return where_; }
  const std::string& why() const { return why_; }

 private:
  bool Fail(std::string where, std::string why);
  // The member the archive stands at, its text opened; false on a failure.
  bool OpenMember();

  std::string path_;
  std::unique_ptr<engine::MemberList> members_;  // an archive's
  bool wholeArchive_ = false;
  std::string pending_;  // given before the text (the line that names a member)
  std::unique_ptr<engine::ByteSource> text_;
  bool converts_ = false;
  std::string member_;
  std::optional<text::LogEncoding> convertedFrom_;
  std::shared_ptr<std::atomic<std::int64_t>> taken_;
  std::int64_t size_ = 0;
  std::string where_, why_;
};

}  // namespace logven::archive
