#include "ThreadHeaders.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "Workers.h"
#include "searcher/ByteWindow.h"
#include "searcher/NumberedLines.h"
#include "searcher/PostBoundaries.h"

namespace logven::engine {

std::uint32_t HeaderLineKey(std::string_view line) {
  // Eight bytes at a step: a search may hand millions of lines to be keyed when it ends.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ line.size();
  std::size_t i = 0;
  std::uint64_t word = 0;
  for (; i + 8 <= line.size(); i += 8) {
    std::memcpy(&word, line.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  word = 0;
  std::memcpy(&word, line.data() + i, line.size() - i);
  h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

ThreadHeaders ReadThreadHeaders(const std::vector<RegisteredEntry>& entries, const SearchOptions& options,
                                StopToken stop) {
  ThreadHeaders out;
  std::map<std::int32_t, std::uint32_t> groups;
  ByteWindow window(WorkerWindow(options), options.windowMaxCapacity);
  for (const RegisteredEntry& entry : entries) {
    if (!entry.selected) continue;
    if (stop.StopRequested()) break;
    const auto fileIndex = static_cast<std::uint32_t>(out.paths.size());
    out.paths.push_back(entry.path);
    const auto source = OpenEntry(options, entry);
    bool whole = source && window.Open(*source);
    if (whole) {
      NumberedLines lines(window);
      bool stopped = false;
      whole = lines.Headers([&](NumberedLines::Offset l, std::string_view line, std::string_view second) {
        if (stop.StopRequested()) {  // soon, also in a long file
          stopped = true;
          return false;
        }
        const auto rno = RNo(second);
        if (!rno) return true;
        if (!groups.count(*rno) && out.rnos.size() >= kGroups) return true;  // beyond any real log
        const auto group = groups.try_emplace(*rno, static_cast<std::uint32_t>(out.rnos.size()));
        if (group.second) out.rnos.push_back(*rno);
        PostRecord record;
        record.messageNumber = *FiveDigitNumber(MessageNumber(line));
        if (const auto parent = ParentNumber(second)) record.parentNumber = *FiveDigitNumber(*parent);
        record.fileIndex = fileIndex;
        record.group = group.first->second;
        out.records.push_back(record);
        out.places.push_back(static_cast<std::uint64_t>(l));
        out.lineKeys.push_back(HeaderLineKey(line));
        return true;
      }) && !stopped;
    }
    window.Close();
    if (!whole) out.unreadable.push_back(fileIndex);
  }
  return out;
}

HeaderFields NiftyHeaderFields(std::string_view first) {
  auto field = [&first]() {
    const std::size_t from = first.find_first_not_of(' ');
    if (from == std::string_view::npos) return std::string_view();
    first.remove_prefix(from);
    const std::size_t to = std::min(first.find(' '), first.size());
    const std::string_view f = first.substr(0, to);
    first.remove_prefix(to);
    return f;
  };
  HeaderFields fields;
  field();  // number/count
  fields.id = field();
  fields.handle = field();
  const std::size_t from = first.find_first_not_of(' ');
  fields.title = from == std::string_view::npos ? std::string_view() : first.substr(from);
  while (!fields.title.empty() && fields.title.back() == ' ') fields.title.remove_suffix(1);
  return fields;
}

}  // namespace logven::engine
