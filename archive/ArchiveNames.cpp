/*
 * Recognizes archives and compressed logs by case-insensitive name endings, strips a compressor
 * ending to name a lone member, and builds upper-case dialog patterns from the same ending table.
 */
#include "archive/ArchiveNames.h"

#include <array>

#include "shiftjis/AsciiCase.h"

namespace logven::archive {

namespace {

constexpr std::array<std::string_view, 12> kEndings = {".lzh", ".lha", ".zip", ".7z",   ".tar", ".gz",
                                                       ".tgz", ".bz2", ".tbz", ".tbz2", ".xz",  ".txz"};
constexpr std::array<std::string_view, 3> kCompressors = {".gz", ".bz2", ".xz"};

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text::SameIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

}  // namespace

bool IsArchivePath(std::string_view path) {
  for (const auto ending : kEndings)
    if (EndsWith(path, ending) && path.size() > ending.size()) return true;
  return false;
}

bool IsLoneCompressedPath(std::string_view path) {
  for (const auto ending : kCompressors)
    if (EndsWith(path, ending)) return !EndsWith(path.substr(0, path.size() - ending.size()), ".tar");
  return false;
}

std::string WithoutCompressorEnding(std::string_view name) {
  for (const auto ending : kCompressors)
    if (EndsWith(name, ending) && name.size() > ending.size())
      return std::string(name.substr(0, name.size() - ending.size()));
  return std::string(name);
}

std::vector<std::string> ArchivePatterns() {
  std::vector<std::string> patterns;
  // Each pattern is "*" plus the upper-cased ending, e.g. "*.TBZ2".
  for (const auto ending : kEndings) patterns.push_back("*" + text::AsciiUpper(ending));
  return patterns;
}

}  // namespace logven::archive
