/*
 * Builds the run's bracketed start, file and end lines and the name shown for an entry. RunText
 * fills an Output: Summary stores each summary line with its post start and calls the hook. Result
 * stores a result line and adds to the byte count that later Summary calls take as a post start.
 */
#include "RunText.h"

#include <initializer_list>

namespace logven::reference {

namespace {

// The pieces one after another, between "[" and "]".
std::string Bracketed(std::initializer_list<std::string_view> pieces) {
  std::string line = "[";
  for (const std::string_view piece : pieces) line += piece;
  return line + "]";
}

}  // namespace

std::string StartLine(std::string_view heading) {
  return Bracketed({"START - ", heading});
}

std::string FileStartLine(std::string_view fileName) {
  return Bracketed({fileName});
}

std::string FileEndLine(std::string_view fileName, std::int64_t count) {
  // A file name "a.log" and a count of 3 give "[/a.log - 3]".
  return Bracketed({"/", fileName, " - ", std::to_string(count)});
}

std::string EndLine(std::string_view heading, std::int64_t total) {
  return Bracketed({"END - ", heading, " - ", std::to_string(total)});
}

std::string FileName(const engine::RegisteredEntry& entry) {
  if (!entry.shownName.empty()) return entry.shownName;
  // With no shown name the part after the last slash is used, so "logs/a.log" gives "a.log"; a
  // path with no slash is used whole.
  const std::size_t slash = entry.path.rfind('/');
  return slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
}

void RunText::Summary(std::string_view line, std::optional<std::uint64_t> postStart) {
  out_.summary.emplace_back(line);
  out_.postStarts.push_back(postStart);
  if (hooks_.summaryLineAdded) hooks_.summaryLineAdded(line, postStart);
}

void RunText::Result(std::string_view line) {
  out_.result.emplace_back(line);
  // Plus two for the CR LF each line ends with in the file, so the count equals the length of
  // CrLfText over the result lines.
  resultBytes_ += line.size() + 2;
}

std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace logven::reference
