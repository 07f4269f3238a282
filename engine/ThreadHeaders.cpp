#include "ThreadHeaders.h"

#include <algorithm>
#include <cstring>

#include "Workers.h"
#include "searcher/ByteWindow.h"
#include "searcher/NumberedLines.h"
#include "searcher/PostBoundaries.h"

namespace logven::engine {

std::uint32_t HeaderLineKey(std::string_view line) {
  // Eight bytes at a step: a search may hand millions of lines to be keyed when it ends. The last step
  // takes the line's last eight bytes, over bytes taken already if need be.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ line.size();
  std::uint64_t word = 0;
  if (line.size() < 8) {
    std::memcpy(&word, line.data(), line.size());
  } else {
    for (std::size_t i = 0; i + 8 < line.size(); i += 8) {
      std::memcpy(&word, line.data() + i, 8);
      h = (h ^ word) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    std::memcpy(&word, line.data() + line.size() - 8, 8);
  }
  h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::uint32_t ThreadHeaderNotes::GroupOf(std::int32_t rno) {
  // RNos are small numbers, and a log's posts take turns among a few: a table for them, a map beyond.
  const bool small = rno >= 0 && rno < kSmallRnos;
  if (small && rno < static_cast<std::int32_t>(smallGroups_.size()) && smallGroups_[rno] != kGroups)
    return smallGroups_[rno];
  auto group = groups_.find(rno);
  if (group == groups_.end()) {
    if (into_.rnos.size() >= kGroups) return kGroups;  // beyond any real log
    group = groups_.emplace(rno, static_cast<std::uint32_t>(into_.rnos.size())).first;
    into_.rnos.push_back(rno);
  }
  if (small) {
    if (rno >= static_cast<std::int32_t>(smallGroups_.size()))
      smallGroups_.resize(static_cast<std::size_t>(rno) + 1, kGroups);
    smallGroups_[rno] = group->second;
  }
  return group->second;
}

void ThreadHeaderNotes::Note(std::uint32_t fileIndex, std::uint64_t offset, std::string_view first,
                             std::string_view second) {
  const auto rno = RNo(second);
  if (!rno) return;
  const std::uint32_t group = GroupOf(*rno);
  if (group == kGroups) return;
  into_.places.push_back(ThreadHeaders::PlaceOf(fileIndex, offset));
  into_.keys.push_back(ThreadKey(group, *FiveDigitNumber(MessageNumber(first))));
  const auto parent = ParentNumber(second);
  into_.parents.push_back(parent ? *FiveDigitNumber(*parent) : kNoParent);
  into_.lineKeys.push_back(HeaderLineKey(first));
}

void ThreadHeaderNotes::Reserve(std::size_t headers) {
  into_.places.reserve(headers);
  for (auto* v : {&into_.keys, &into_.parents, &into_.lineKeys}) v->reserve(headers);
}

void ThreadHeaderNotes::Append(std::uint32_t fileIndex, ThreadHeaders&& file) {
  std::vector<std::uint32_t> groupOf(file.rnos.size());
  for (std::size_t g = 0; g < file.rnos.size(); ++g) groupOf[g] = GroupOf(file.rnos[g]);
  const std::size_t n = file.size();
  const std::uint64_t offsetMask = (std::uint64_t{1} << ThreadHeaders::kOffsetBits) - 1;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t group = groupOf[GroupOfKey(file.keys[i])];
    if (group == kGroups) continue;
    into_.places.push_back(ThreadHeaders::PlaceOf(fileIndex, file.places[i] & offsetMask));
    into_.keys.push_back(ThreadKey(group, NumberOfKey(file.keys[i])));
    into_.parents.push_back(file.parents[i]);
    into_.lineKeys.push_back(file.lineKeys[i]);
  }
  file = {};
}

ThreadHeaders ReadThreadHeaders(const std::vector<RegisteredEntry>& entries, const SearchOptions& options,
                                StopToken stop) {
  ThreadHeaders out;
  ThreadHeaderNotes notes(out);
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
        notes.Note(fileIndex, static_cast<std::uint64_t>(l), line, second);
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
