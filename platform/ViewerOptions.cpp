/*
 * Builds and reads the command-line options that pass a viewer's starting window and search hints
 * between processes. The writers emit exactly the forms the readers accept. Keywords go as
 * hex-encoded bytes joined by commas, so any byte survives, and counts go as non-negative
 * decimals. The take functions consume options from the front of an argument list and erase them,
 * leaving the rest for the caller. takeViewerOrigin checks only the first argument and
 * takeViewerHints stops at any argument it does not know, so an origin placed first must be taken
 * before the hints.
 */
#include "platform/ViewerOptions.h"

#include <charconv>

namespace logven::platform {
namespace {

constexpr std::string_view kKeywords = "--keywords=";
constexpr std::string_view kAt = "--at=";
constexpr std::string_view kNear = "--near=";
constexpr std::string_view kLog = "--log";
constexpr std::string_view kMember = "--member=";

// A number of the options: a count from 0.
bool readCount(std::string_view number, std::int64_t& value) {
  // The whole text must be a number and not negative: "12x" and "-1" both fail.
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  return ec == std::errc() && end == number.data() + number.size() && value >= 0;
}

std::string toHex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    // The unsigned cast keeps bytes of 0x80 and above from shifting as negatives; byte 0xE3 gives
    // "E3".
    const auto b = static_cast<unsigned char>(c);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool fromHex(std::string_view hex, std::string& out) {
  // Empty and odd-length texts fail, so an empty keyword could not be read back, which is why the
  // writer skips empty words.
  if (hex.empty() || hex.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = hexDigit(hex[i]);
    const int lo = hexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

}  // namespace

std::string viewerOriginArgument(const ViewerOrigin& o) {
  // {10,20,640,480,3} gives "--near=10,20,640,480,3".
  return std::string(kNear) + std::to_string(o.left) + "," + std::to_string(o.top) + "," + std::to_string(o.width) +
         "," + std::to_string(o.height) + "," + std::to_string(o.started);
}

std::optional<ViewerOrigin> readViewerOrigin(std::string_view arg) {
  if (!arg.starts_with(kNear)) return std::nullopt;
  arg.remove_prefix(kNear.size());
  std::int32_t v[5] = {};
  // Reads five comma-separated fields with nothing after the last. from_chars accepts a leading
  // '-', so left and top may be negative, while the checks below require a positive width and
  // height and a non-negative last field.
  for (int i = 0; i < 5; ++i) {
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), v[i]);
    if (ec != std::errc()) return std::nullopt;
    arg.remove_prefix(static_cast<std::size_t>(end - arg.data()));
    if (i < 4 && !arg.starts_with(',')) return std::nullopt;
    if (i < 4) arg.remove_prefix(1);
  }
  if (!arg.empty() || v[2] <= 0 || v[3] <= 0 || v[4] < 0) return std::nullopt;
  return ViewerOrigin{v[0], v[1], v[2], v[3], v[4]};
}

std::optional<ViewerOrigin> takeViewerOrigin(std::vector<std::string>& args) {
  // Another argument stays in place. A malformed "--near=" is still removed but gives nullopt.
  if (args.empty() || !args.front().starts_with(kNear)) return std::nullopt;
  const std::optional<ViewerOrigin> origin = readViewerOrigin(args.front());
  args.erase(args.begin());
  return origin;
}

std::vector<std::string> viewerHintArguments(const ViewerHints& hints) {
  std::vector<std::string> args;
  std::string words;
  for (const std::string& word : hints.keywords) {
    if (word.empty()) continue;
    if (!words.empty()) words += ',';
    words += toHex(word);
  }
  if (!words.empty()) args.push_back(std::string(kKeywords) + words);
  if (hints.at) args.push_back(std::string(kAt) + std::to_string(*hints.at));
  if (hints.log) args.emplace_back(kLog);
  if (hints.log && hints.member) args.push_back(std::string(kMember) + std::to_string(*hints.member));
  return args;
}

ViewerHints takeViewerHints(std::vector<std::string>& args, std::string* error) {
  ViewerHints hints;
  std::size_t taken = 0;
  for (; taken < args.size(); ++taken) {
    const std::string_view arg = args[taken];
    // "--" ends the options and is consumed itself; everything after it stays.
    if (arg == "--") {
      ++taken;
      break;
    }
    if (arg.starts_with(kKeywords)) {
      std::string_view list = arg.substr(kKeywords.size());
      while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string word;
        if (fromHex(list.substr(0, comma), word)) {
          // Unreadable words are skipped and the rest kept. "--keywords=41,ZZ,42" gives "A" and
          // "B" plus an error, and error holds only the latest message.
          hints.keywords.push_back(word);
        } else if (error) {
          *error = "unreadable word in " + std::string(arg);
        }
        // A trailing comma ends the loop. An empty piece between commas fails fromHex and is
        // reported.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      }
    } else if (arg.starts_with(kAt)) {
      std::int64_t at = 0;
      if (readCount(arg.substr(kAt.size()), at)) {
        hints.at = at;
      } else if (error) {
        *error = "unreadable offset in " + std::string(arg);
      }
    } else if (arg == kLog) {
      hints.log = true;
    } else if (arg.starts_with(kMember)) {
      std::int64_t member = 0;
      if (readCount(arg.substr(kMember.size()), member)) {
        hints.member = member;
      } else if (error) {
        *error = "unreadable member in " + std::string(arg);
      }
    } else {
      // The first argument that is no option ends the parse and stays in args with all after it.
      break;
    }
  }
  // Only the consumed prefix is erased.
  args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(taken));
  return hints;
}

}  // namespace logven::platform
