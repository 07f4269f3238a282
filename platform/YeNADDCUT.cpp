#include "platform/YeNADDCUT.h"

#include "engine/ShiftJis.h"

namespace logven {
namespace {

// The path length up to which a path is a root that keeps its separator: 'C:\' on Windows, "/" here.
std::size_t rootLength(char separator) {
  return separator == '\\' ? 3 : 1;
}

// Whether the last byte (a separator byte) really is a separator and not the second byte of a
// Shift-JIS character. Only "\" can be such a second byte.
bool lastIsSeparator(std::string_view path, char separator) {
  if (path.empty() || path.back() != separator) return false;
  if (separator != '\\') return true;
  std::size_t k = 0;
  for (std::size_t i = path.size() - 1; i > 0 && engine::IsLeadByte(static_cast<unsigned char>(path[i - 1])); --i) ++k;
  return k % 2 == 0;
}

}  // namespace

std::string YenCut(std::string_view path, char separator) {
  if (path.size() <= rootLength(separator)) return std::string(path);
  if (!lastIsSeparator(path, separator)) return std::string(path);
  return std::string(path.substr(0, path.size() - 1));
}

std::string YenAdd(std::string_view path, char separator) {
  if (path.empty() || path.back() != separator) return std::string(path) + separator;
  if (path.size() <= rootLength(separator)) return std::string(path);
  if (lastIsSeparator(path, separator)) return std::string(path);
  return std::string(path) + separator;
}

}  // namespace logven
