#pragma once
// Which registered files are archives, told by the ending of their names (any letter case): .lzh,
// .lha, .zip, .7z, .tar, .gz (with .tar.gz, .tgz), .tar.bz2 (.tbz, .tbz2), .tar.xz (.txz). The same
// endings give the file dialog's types.
#include <string>
#include <string_view>
#include <vector>

namespace logven::archive {

bool IsArchivePath(std::string_view path);
// A lone compressed file (.gz, .bz2, .xz without a tar inside): its one member is named after the
// archive without that ending.
bool IsLoneCompressedPath(std::string_view path);
// The archive's name without the compressor's ending ("F1.LOG.GZ" -> "F1.LOG").
std::string WithoutCompressorEnding(std::string_view name);
// The name patterns of the archives ("*.LZH", "*.LHA", ...), for the file dialog (which matches
// them in any letter case).
std::vector<std::string> ArchivePatterns();

}  // namespace logven::archive
