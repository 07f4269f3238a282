#include "TextMaker.h"

#include <cctype>

namespace logven::bench {
namespace {

std::string casedVariant(std::string_view word, Rng& rng) {
  std::string out(word);
  switch (rng.below(4)) {
    case 0:
      break;  // all small
    case 1:
      out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
      break;
    case 2:
      for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      break;
    default:
      for (char& c : out) {
        if (rng.below(2) != 0) {
          c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
      }
      break;
  }
  return out;
}

// A Japanese character whose second byte is the given ASCII letter.
std::string characterEndingIn(char letter) {
  switch (letter) {
    case 'z':
      return "\x83\x7A";  // ホ
    case 'Z':
      return "\x83\x5A";  // セ
    case 'l':
      return "\x90\x6C";  // 人
    case 'L':
      return "\x83\x4C";  // キ
    default:
      return std::string("\x89") + letter;  // a kanji of the row 89 (院 for A); every letter is a second byte there
  }
}

}  // namespace

Plant makePlant(Mark mark, Rng& rng, std::string_view word1, std::string_view word2) {
  switch (mark) {
    case MarkWord1:
      return {casedVariant(word1, rng), true};
    case MarkWord2:
      return {casedVariant(word2, rng), true};
    case MarkJapanese:
      return {toShiftJis(kJapaneseWordUtf8), false};
    case MarkAsciiDecoy: {
      // The word's first letter is the second byte of a Japanese character: a byte-wise grep
      // sees the word, a Shift-JIS aware search must not.
      const std::string word = casedVariant(rng.below(2) == 0 ? word1 : word2, rng);
      return {characterEndingIn(word[0]).append(word, 1), true};
    }
    case MarkJapaneseDecoy:
      // 沿齣ｾ郎: bytes 89 88 EA 91 BE 98 59 hold 一太郎 (88 EA 91 BE 98 59) from the second byte of 沿.
      return {"\x89\x88\xEA\x91\xBE\x98\x59", false};
    default:
      return {};
  }
}

void TextMaker::bodyLine(std::string& out, std::size_t length, std::span<const Plant> plants) {
  const std::size_t start = out.size();
  out += pick(vocab_.starters);
  bool lastAscii = false;
  std::size_t nextPlant = 0;
  while (out.size() - start < length || nextPlant < plants.size()) {
    const bool placePlant = nextPlant < plants.size() && (out.size() - start >= length || rng_.below(4) == 0);
    if (placePlant) {
      const Plant& p = plants[nextPlant++];
      if (lastAscii || (p.asciiTail && rng_.below(2) == 0)) {
        out += ' ';
      }
      out += p.text;
      lastAscii = p.asciiTail;
    } else if (rng_.below(100) < 15) {
      if (lastAscii || rng_.below(2) == 0) {
        out += ' ';
      }
      out += pick(vocab_.ascii);
      lastAscii = true;
    } else {
      out += pick(vocab_.japanese);
      lastAscii = false;
    }
  }
}

void TextMaker::phrase(std::string& out, std::size_t length) {
  const std::size_t start = out.size();
  while (out.size() - start < length) {
    out += pick(vocab_.japanese);
  }
}

}  // namespace logven::bench
