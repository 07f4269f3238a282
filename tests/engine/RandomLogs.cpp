/*
 * Builds pseudo-random log text and keyword strings for comparing the two engines, with every draw
 * going through Pick on one seeded mt19937. Log picks a line kind at each step (NIFTY header pair,
 * BM marker pair, five-digit line, blank or word, plain text), then joins the lines with mixed
 * line ends and sometimes a NUL. Because all helpers share the generator, the same seed gives the
 * same output only when the calls come in the same order. Tidy mode narrows message numbers and
 * nearly always builds well-formed NIFTY second lines.
 */
#include "RandomLogs.h"

namespace logven::testing {

namespace {
// Words mix ASCII case variants, a backslash, multibyte sequences whose second byte looks like
// ASCII, header fragments and lone lead bytes.
const char* const kWords[] = {
    "abc",
    "ABC",
    "aBc",
    "log",
    "LOG",
    "x y",
    "search",
    "Search",
    "\\",
    "a",
    "z",
    "\x95\x5C",       // 表: second byte 0x5C
    "\x83\x8D\x83O",  // ログ
    "\x82\x61",       // a lead byte with second byte 'a'
    "\x81\x5C"
    "abc",               // ―abc
    "\x88\x9F\x88\x9F",  // 亜亜
    "\xB1\xB2\xB3",      // half-width katakana
    "(12)",
    "00123",
    "-NUM-",
    "/",
    " ",
    "  ",
    "\x81",
    "\x95",  // a lone lead byte
};
// Keywords come from the same kinds of text, some crossing a character boundary or ending in a
// lead byte.
const char* const kKeywords[] = {"abc",   "LOG",   "x y", "search", "\\", "a",        "\x95\x5C", "\x83\x8D\x83O",
                                 "\\abc", "c\x95", "00",  "-NUM- ", "(",  "\x81\x5C", "B"};
}  // namespace

std::string RandomLogs::Number(int digits) {
  // Tidy logs use only nine message numbers, so that many posts answer each other.
  if (tidy_ && digits == 5) return "000" + Number(2);
  std::string s;
  // Each digit is 0 to 2, so five digits give only 243 numbers, for example.
  for (int i = 0; i < digits; ++i) s += static_cast<char>('0' + Pick(3));  // few distinct numbers
  return s;
}

std::string RandomLogs::Word() {
  return kWords[Pick(static_cast<int>(std::size(kWords)))];
}

std::string RandomLogs::TextLine() {
  std::string line;
  // Zero to seven words, so a line may be empty.
  const int words = Pick(8);
  for (int i = 0; i < words; ++i) line += Word();
  return line;
}

std::string RandomLogs::HeaderPair() {
  // NIFTY header pairs with their near misses, glued with a line end by the caller.
  std::string first = Number(5) + (Pick(8) ? "/" : " ") + TextLine();
  const bool broken = tidy_ ? Pick(300) == 0 : Pick(6) == 0;
  // A broken line may lose its RNo or get a blank after it; the parent is "0a1" one time in four.
  std::string second = "(" + std::string(static_cast<std::size_t>(Pick(3)), ' ') +
                       (broken && Pick(2) ? "" : Number(1 + Pick(2))) + (broken && Pick(2) ? " " : "") + ")" +
                       std::string(static_cast<std::size_t>(Pick(4)), ' ') + "98/01/23 12:34  " +
                       (Pick(4) ? Number(5) : "0a1") + " " + TextLine();
  if (tidy_ && !broken) {  // the parent number at bytes 24 to 28
    // "(", at most one blank, one or two digits and ")" fill at most five bytes; padding to 7 puts
    // the date at offset 7 and the parent at offset 23.
    second = "(" + std::string(static_cast<std::size_t>(Pick(2)), ' ') + Number(1 + Pick(2)) + ")";
    second.resize(7, ' ');
    second += "98/01/23 12:34  " + (Pick(5) ? Number(5) : "     ") + " " + TextLine();
  }
  // One time in eight the second line is cut to any length from 0 to its size, which can leave it
  // too short for a header.
  if (!Pick(8)) second.resize(static_cast<std::size_t>(Pick(static_cast<int>(second.size()) + 1)));
  return first + "\n" + second;
}

std::string RandomLogs::Log(std::size_t lines) {
  std::vector<std::string> out;
  while (out.size() < lines) {
    // Cases 0 and 1 add two lines, so the log may end one line over the count asked for.
    switch (Pick(7)) {
      case 0: {
        const std::string pair = HeaderPair();
        const auto nl = pair.find('\n');
        out.push_back(pair.substr(0, nl));
        out.push_back(pair.substr(nl + 1));
        break;
      }
      case 1:
        out.push_back(Pick(6) ? "-NUM- " + Word() : "-num- x");
        // Half of these lines get a long subject, so some BM posts count and some do not.
        out.push_back(Number(5) + (Pick(6) ? " " : "/") + TextLine() + (Pick(2) ? "long enough subject" : ""));
        break;
      case 2:
        out.push_back(Number(5) + (Pick(5) ? " " : "") + TextLine());
        break;
      case 3:
        out.push_back(Pick(2) ? "" : Word());
        break;
      default:
        out.push_back(TextLine());
    }
  }
  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    text += out[i];
    if (i + 1 == out.size() && Pick(3) == 0) break;  // the last line without a line end
    const int end = Pick(10);
    // Draws 0 to 3 give CR LF (40%), 4 to 6 LF, 7 and 8 a lone CR, and 9 LF CR.
    text += end < 4 ? "\r\n" : end < 7 ? "\n" : end < 9 ? "\r" : "\n\r";
  }
  // The NUL may land at any offset, the end included.
  if (Pick(15) == 0) text.insert(static_cast<std::size_t>(Pick(static_cast<int>(text.size()) + 1)), 1, '\0');
  return text;
}

std::string RandomLogs::KeywordText() {
  std::string text;
  const int n = 1 + Pick(3);
  for (int i = 0; i < n; ++i) {
    if (i) text += ',';
    std::string k = kKeywords[Pick(static_cast<int>(std::size(kKeywords)))];
    for (char& c : k)
      if (c >= 'A' && c <= 'Z' && Pick(2)) c = static_cast<char>(c + 32);
    text += k;
  }
  return text;
}

}  // namespace logven::testing
