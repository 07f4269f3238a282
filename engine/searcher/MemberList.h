#pragma once
// An archive whose members the search reads one after another, in the archive's order, each a log
// of its own, straight from the archive: nothing is unpacked to disk. The programs give the reader
// (SearchOptions::archives); the engine knows archives only through this.
#include <functional>
#include <memory>
#include <string>

#include "SearchRequest.h"
#include "searcher/ByteSource.h"

namespace logven::engine {

class MemberList {
 public:
  virtual ~MemberList() = default;
  // Goes on to the next member that is a file; false at the end of the archive, and when the archive
  // cannot be read further (why() then says so).
  virtual bool Next() = 0;
  // The member as the file lines show it: the archive's name, "|", the member's path in the archive
  // (Shift-JIS).
  virtual const std::string& shownName() const = 0;
  // The archive's path and the member's path as messages name them (UTF-8).
  virtual std::string messageName() const = 0;
  // The member's bytes, until Next; null when they cannot be read (why() then says so).
  virtual std::unique_ptr<ByteSource> Open() = 0;
  // Why the archive, or the member, could not be read, in Japanese (UTF-8); empty while nothing failed.
  virtual std::string why() const = 0;
};

struct ArchiveAccess {
  // Whether the entry is an archive (told by its name, without reading it).
  std::function<bool(const RegisteredEntry&)> holds;
  // Its members; never null (an archive that cannot be opened gives a list that fails at once).
  std::function<std::unique_ptr<MemberList>(const RegisteredEntry&)> open;
  bool Holds(const RegisteredEntry& entry) const { return holds && open && holds(entry); }
};

}  // namespace logven::engine
