/*
 * Reads and writes the list files as lists of byte strings. ReadListFile loads a whole file and
 * cuts it with ParseListText. WriteListFile joins the entries with FormatListText and hands the
 * text to the atomic writer.
 */
#include "mainwin/ListFile.h"

#include "platform/AtomicWrite.h"
#include "shiftjis/LineEnds.h"

namespace logven::mainwin {

std::vector<std::string> ParseListText(const std::string& bytes) {
  const text::Lines lines = text::CutLines(bytes);
  return {lines.begin(), lines.end()};
}

std::string FormatListText(const std::vector<std::string>& entries) {
  std::string out;
  for (const auto& e : entries) {
    out += e;
    out += "\r\n";
  }
  return out;
}

bool ReadListFile(const std::string& path, std::vector<std::string>& entries) {
  // Cleared first, so a failed read leaves nothing of the caller's earlier list.
  entries.clear();
  const auto bytes = platform::readWholeFile(path);
  if (!bytes) return false;
  entries = ParseListText(*bytes);
  return true;
}

bool WriteListFile(const std::string& path, const std::vector<std::string>& entries) {
  return platform::writeFileAtomically(path, FormatListText(entries));
}

}  // namespace logven::mainwin
