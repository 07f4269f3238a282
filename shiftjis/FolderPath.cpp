/*
 * Splits a byte path into pieces, each ending with its separator, and builds every result from
 * those pieces. FolderLevels and LevelNames both walk them from the root down, and only the first
 * piece keeps its separator in either result.
 */
#include "shiftjis/FolderPath.h"

namespace logven::text {
namespace {

// The pieces of a path, each up to and including its separator, then the bytes after the last one
// (when there are any).
std::vector<std::string_view> Pieces(std::string_view path) {
  std::vector<std::string_view> pieces;
  // Each separator found ends a piece that includes it, so "/a/b" gives "/", "a/", then "b".
  for (std::size_t at; (at = path.find(kPathSeparator)) != std::string_view::npos; path.remove_prefix(at + 1))
    pieces.push_back(path.substr(0, at + 1));
  if (!path.empty()) pieces.push_back(path);
  return pieces;
}

bool EndsInSeparator(std::string_view piece) {
  return !piece.empty() && piece.back() == kPathSeparator;
}

}  // namespace

std::string YenCut(std::string_view path) {
  // Paths of size 0 or 1 come back unchanged, which keeps the root "/" whole.
  if (path.size() <= 1 || !EndsInSeparator(path)) return std::string(path);
  return std::string(path.substr(0, path.size() - 1));
}

std::string YenAdd(std::string_view path) {
  return EndsInSeparator(path) ? std::string(path) : std::string(path) + kPathSeparator;
}

std::vector<std::string> FolderLevels(std::string_view path) {
  std::vector<std::string> levels;
  std::size_t length = 0;
  for (const std::string_view piece : Pieces(path)) {
    // A piece with no separator can only be the last one; it names no folder, so the walk stops.
    if (!EndsInSeparator(piece)) break;
    length += piece.size();
    // For "/home/u/", length reaches 1, 6 and 8, giving "/", "/home" and "/home/u".
    levels.push_back(levels.empty() ? std::string(piece) : YenCut(path.substr(0, length)));
  }
  return levels;
}

std::vector<std::string> LevelNames(std::string_view path) {
  std::vector<std::string> names;
  for (std::string_view piece : Pieces(path)) {
    // Every piece after the first drops its separator; a last piece without one is kept whole.
    if (!names.empty() && EndsInSeparator(piece)) piece.remove_suffix(1);
    names.emplace_back(piece);
  }
  return names;
}

}  // namespace logven::text
