/*
 * Splits and quotes command lines by the rules the header gives. The program name is taken with
 * plain quotes, and the later arguments follow the backslash-quote rules. quoteWindowsArgument
 * produces text that the splitter reads back as one argument.
 */
#include "platform/CommandLine.h"

namespace logven::platform {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> splitWindowsCommandLine(const std::string& line) {
  std::vector<std::string> args;
  std::size_t i = 0, n = line.size();
  while (i < n && isBlank(line[i])) ++i;
  // A blank line gives no arguments at all, not even an empty program.
  if (i >= n) return args;

  // The program: up to the closing quote, or up to the first blank; backslashes are plain.
  std::string program;
  if (line[i] == '"') {
    ++i;
    while (i < n && line[i] != '"') program += line[i++];
    // Without a closing quote, the program runs to the end of the line.
    if (i < n) ++i;
  } else {
    while (i < n && !isBlank(line[i])) program += line[i++];
  }
  args.push_back(program);

  for (;;) {
    while (i < n && isBlank(line[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n && (quoted || !isBlank(line[i]))) {
      if (line[i] == '\\') {
        std::size_t slashes = 0;
        while (i < n && line[i] == '\\') ++slashes, ++i;
        if (i < n && line[i] == '"') {
          // For example three backslashes and a quote give one backslash and a literal quote,
          // while two backslashes give one backslash and the quote toggles quoting.
          arg.append(slashes / 2, '\\');
          if (slashes % 2 == 1) {
            arg += '"';
            ++i;
          }
          // with an even count the quote is handled below
        } else {
          arg.append(slashes, '\\');
        }
        continue;
      }
      if (line[i] == '"') {
        // A doubled quote inside quoted text gives one quote, and the text stays quoted.
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg += '"';  // "" inside quotes
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg += line[i++];
    }
    // A bare "" pushes an empty argument.
    args.push_back(arg);
  }
  return args;
}

std::string quoteWindowsArgument(const std::string& argument) {
  // Text is left bare only when it is not empty and has no blank, tab or quote; an empty argument
  // becomes "".
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string out = "\"";
  std::size_t slashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    if (c == '"') {
      // Backslashes before a quote are doubled, plus one to escape the quote; for example a\"b
      // becomes "a\\\"b".
      out.append(slashes * 2 + 1, '\\');
    } else {
      out.append(slashes, '\\');
    }
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, '\\');
  out += '"';
  return out;
}

}  // namespace logven::platform
