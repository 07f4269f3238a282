#pragma once
// Archives read member by member with libarchive, for the search (engine::MemberList): LHA (lh0,
// lh5, lh6, lh7), ZIP, 7z, tar, each plain or compressed (gzip, bzip2, xz), and a lone compressed
// log (.gz, .bz2, .xz). Members are read as streams, straight from the archive, in its order; nothing
// is ever written, so a member's name ("../", an absolute path) is only shown. Names stored in
// Shift-JIS, as Japanese LHA and ZIP tools wrote them, are read as Shift-JIS; names the archive marks
// as UTF-8 (ZIP's flag, 7z, pax) as UTF-8.
#include <memory>
#include <string>

#include "engine/searcher/MemberList.h"

namespace logven::archive {

// The members of the archive at path; shownArchive: the archive's name as result lines show it
// (Shift-JIS).
std::unique_ptr<engine::MemberList> OpenMembers(const std::string& path, const std::string& shownArchive);

// For SearchOptions::archives: the entries whose names end as an archive's.
engine::ArchiveAccess Access();

}  // namespace logven::archive
