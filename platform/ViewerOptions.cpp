#include "platform/ViewerOptions.h"

#include <charconv>

namespace logven::platform {
namespace {

constexpr std::string_view kKeywords = "--keywords=";
constexpr std::string_view kAt = "--at=";

std::string toHex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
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
  return args;
}

ViewerHints takeViewerHints(std::vector<std::string>& args, std::string* error) {
  ViewerHints hints;
  std::size_t taken = 0;
  for (; taken < args.size(); ++taken) {
    const std::string_view arg = args[taken];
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
          hints.keywords.push_back(word);
        } else if (error) {
          *error = "unreadable word in " + std::string(arg);
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      }
    } else if (arg.starts_with(kAt)) {
      const std::string_view number = arg.substr(kAt.size());
      std::int64_t at = 0;
      const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), at);
      if (ec == std::errc() && end == number.data() + number.size() && at >= 0) {
        hints.at = at;
      } else if (error) {
        *error = "unreadable offset in " + std::string(arg);
      }
    } else {
      break;
    }
  }
  args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(taken));
  return hints;
}

}  // namespace logven::platform
