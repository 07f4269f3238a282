/*
 * Checks generated log text one byte at a time, with Shift-JIS in mind, so that ASCII case folding
 * and word matches never start on a second byte. cutLines gives views into the caller's text, so
 * that text must outlive the results. reportedPosts widens each keyword hit to the post around it,
 * then jumps past that post. threadTreeSize gathers the NIFTY headers of one RNo, climbs to the
 * thread's root and counts the tree level by level.
 */
#include "LogReader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <unordered_map>

namespace logven::bench::check {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool fiveDigits(std::string_view s) {
  return s.size() >= 5 && std::all_of(s.begin(), s.begin() + 5, isDigit);
}

}  // namespace

// CR, LF and CR LF each end a line, and a final terminator adds no empty line: "a\r\nb\n\nc" gives
// "a", "b", "" and "c".
std::vector<std::string_view> cutLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
      start = i + 1;
    }
  }
  if (start < text.size()) {
    lines.push_back(text.substr(start));
  }
  return lines;
}

bool isLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

std::string shiftJisFault(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A lead byte at the very end reads its second byte as 0, so it is reported at the text's
    // size.
    if (c == 0 || c == 0x80 || c == 0xA0 || c >= 0xFD) {
      return "bad single byte at " + std::to_string(i);
    }
    if (isLeadByte(c)) {
      const auto t = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
      if (t < 0x40 || t == 0x7F || t > 0xFC) {
        return "bad second byte at " + std::to_string(i + 1);
      }
      ++i;
    }
  }
  return {};
}

std::string upperText(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    // Second bytes can lie in 0x61 to 0x7A, so the byte after a lead byte is stepped over
    // unchanged.
    if (isLeadByte(c)) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

bool holdsWord(std::string_view line, std::string_view upperNeedle) {
  const std::string upper = upperText(line);
  for (std::size_t i = 0; i < upper.size(); ++i) {
    if (upper.compare(i, upperNeedle.size(), upperNeedle) == 0) {
      return true;
    }
    // Stepping over second bytes means a match starts only on a character boundary.
    if (isLeadByte(static_cast<unsigned char>(upper[i]))) {
      ++i;
    }
  }
  return false;
}

bool holdsBytes(std::string_view line, std::string_view needle, bool ignoreCase) {
  auto fold = [ignoreCase](char c) {
    return ignoreCase && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  return std::search(line.begin(), line.end(), needle.begin(), needle.end(),
                     [&](char a, char b) { return fold(a) == fold(b); }) != line.end();
}

bool isNiftyHeader(const std::vector<std::string_view>& lines, std::size_t i) {
  // The first line must start with five digits and '/', and a second line of at least 21 bytes
  // must follow.
  if (i + 1 >= lines.size() || lines[i].size() < 6 || !fiveDigits(lines[i]) || lines[i][5] != '/') {
    return false;
  }
  const std::string_view second = lines[i + 1];
  if (second.size() < 21 || second[0] != '(') {
    return false;
  }
  const auto close = second.find(')');
  if (close == std::string_view::npos) {
    return false;
  }
  // Only blanks and digits may stand between '(' and the first ')', as in "(  12)".
  return std::all_of(second.begin() + 1, second.begin() + static_cast<long>(close),
                     [](char c) { return c == ' ' || isDigit(c); });
}

bool isBmHeader(const std::vector<std::string_view>& lines, std::size_t i) {
  return lines[i].starts_with("-NUM- ") && i + 1 < lines.size() && lines[i + 1].size() >= 6 &&
         fiveDigits(lines[i + 1]) && lines[i + 1][5] == ' ';
}

bool isOtherHeader(const std::vector<std::string_view>& lines, std::size_t i) {
  return lines[i].size() >= 6 && fiveDigits(lines[i]) && lines[i][5] == ' ';
}

int readRno(std::string_view second) {
  const auto close = second.find(')');
  std::string_view inside = second.substr(1, close - 1);
  while (!inside.empty() && inside.front() == ' ') {
    inside.remove_prefix(1);
  }
  // At most nine digits keeps std::stoi within int range, so "(  12)" gives 12.
  if (inside.empty() || !std::all_of(inside.begin(), inside.end(), isDigit) || inside.size() > 9) {
    return -1;
  }
  return std::stoi(std::string(inside));
}

std::string readParent(std::string_view second) {
  if (second.size() < 29) {
    return {};
  }
  // The field is bytes 23 to 27. After trimming, it must be exactly five digits, so blanks give
  // the empty string.
  std::string_view field = second.substr(23, 5);
  while (!field.empty() && static_cast<unsigned char>(field.front()) <= ' ') {
    field.remove_prefix(1);
  }
  while (!field.empty() && static_cast<unsigned char>(field.back()) <= ' ') {
    field.remove_suffix(1);
  }
  return field.size() == 5 && fiveDigits(field) ? std::string(field) : std::string();
}

std::uint64_t reportedPosts(const std::vector<std::string_view>& lines, Layout layout,
                            const std::vector<std::string>& upperWords, bool matchAll) {
  const std::size_t n = lines.size();
  auto startsPost = [&](std::size_t i) {
    switch (layout) {
      case Layout::Nifty:
        return isNiftyHeader(lines, i);
      case Layout::Bm:
        return isBmHeader(lines, i);
      case Layout::Other:
        return isOtherHeader(lines, i);
      case Layout::TwoLine:
        return false;
    }
    return false;
  };
  auto holdsAny = [&](std::string_view line) {
    return std::any_of(upperWords.begin(), upperWords.end(), [&](const std::string& w) { return holdsWord(line, w); });
  };
  std::uint64_t reported = 0;
  std::size_t k = 0;
  while (k < n) {
    // A hit sets k, which is then placed in a post.
    if (lines[k].empty() || !holdsAny(lines[k])) {
      ++k;
      continue;
    }
    std::size_t s = k + 1;
    std::size_t e = n;
    if (layout == Layout::TwoLine) {
      // For TwoLine, a block starts at the last line of six or more bytes up to the hit. It ends
      // before the next such line from k+2 on, so the line after the hit stays inside the block.
      for (std::size_t i = k + 1; i-- > 0;) {
        if (lines[i].size() >= 6) {
          s = i;
          break;
        }
      }
      for (std::size_t i = k + 2; i < n; ++i) {
        if (lines[i].size() >= 6) {
          e = i;
          break;
        }
      }
    } else {
      // The scan starts at k itself, so a hit on a header line belongs to that post.
      for (std::size_t i = k + 1; i-- > 0;) {
        if (startsPost(i)) {
          s = i;
          break;
        }
      }
      // s is the last header at or before k, so e lies past k and k always advances.
      if (s <= k) {
        for (std::size_t i = s + 1; i < n; ++i) {
          if (startsPost(i)) {
            e = i;
            break;
          }
        }
      }
    }
    // s keeps its k+1 when no start was found, so a hit before the first header is dropped.
    if (s > k) {  // in no post
      ++k;
      continue;
    }
    // isBmHeader already made sure that line s+1 exists.
    if (layout == Layout::Bm && lines[s + 1].size() < 20) {
      k = e;
      continue;
    }
    // Each word must appear somewhere in lines s to e-1, not necessarily all on one line.
    if (matchAll) {
      const bool all = std::all_of(upperWords.begin(), upperWords.end(), [&](const std::string& w) {
        return std::any_of(lines.begin() + static_cast<long>(s), lines.begin() + static_cast<long>(e),
                           [&](std::string_view l) { return holdsWord(l, w); });
      });
      if (!all) {
        k = e;
        continue;
      }
    }
    ++reported;
    // Jumping to e counts a post once, even when several of its lines hold words.
    k = e;
  }
  return reported;
}

std::uint64_t threadTreeSize(const std::vector<std::vector<std::string_view>>& files, int rno,
                             const std::string& number) {
  struct Post {
    std::string number, parent;
  };
  std::vector<Post> posts;
  for (const auto& lines : files) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Posts of the RNo are gathered in file order, numbered by the first five bytes of the
      // header.
      if (isNiftyHeader(lines, i) && readRno(lines[i + 1]) == rno) {
        posts.push_back({std::string(lines[i].substr(0, 5)), readParent(lines[i + 1])});
      }
    }
  }
  // With duplicate numbers, the earliest post wins.
  auto first = [&](const std::string& num) -> long {
    for (std::size_t i = 0; i < posts.size(); ++i) {
      if (posts[i].number == num) {
        return static_cast<long>(i);
      }
    }
    return -1;
  };
  long start = first(number);
  if (start < 0) {
    return 0;
  }
  std::set<long> passed{start};
  // The climb stops at a parent absent from the posts or already passed, so a parent loop ends.
  while (!posts[static_cast<std::size_t>(start)].parent.empty()) {
    const long up = first(posts[static_cast<std::size_t>(start)].parent);
    if (up < 0 || !passed.insert(up).second) {
      break;
    }
    start = up;
  }
  // Children are keyed by number, so a post whose parent is N hangs under every post numbered N.
  std::unordered_map<std::string, std::vector<std::size_t>> children;
  for (std::size_t i = 0; i < posts.size(); ++i) {
    if (!posts[i].parent.empty()) {
      children[posts[i].parent].push_back(i);
    }
  }
  // taken counts a post once even when several parents reach it. For example, a root with children
  // 00001 and 00002, and 00003 under 00001, gives levels of 1, 2 and 1, so 4.
  std::vector<bool> taken(posts.size(), false);
  std::vector<std::size_t> level{static_cast<std::size_t>(start)};
  std::uint64_t size = 0;
  while (!level.empty()) {
    size += level.size();
    std::vector<std::size_t> next;
    for (std::size_t p : level) {
      for (std::size_t c : children[posts[p].number]) {
        if (!taken[c]) {
          taken[c] = true;
          next.push_back(c);
        }
      }
    }
    level = std::move(next);
  }
  return size;
}

std::map<std::string, std::string> readManifest(const std::string& path) {
  std::map<std::string, std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) {
      // The line splits at the first '=', so values may contain '='. A later key overwrites an
      // earlier one, lines without '=' are ignored, and an unreadable file yields an empty map.
      out[line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return out;
}

}  // namespace logven::bench::check
