#pragma once
// Lines of forum prose in Shift-JIS, with planted words set in at random places.
#include "Keywords.h"
#include "Rng.h"
#include "Vocabulary.h"

#include <span>
#include <string>
#include <vector>

namespace logven::bench {

// One planted word: its Shift-JIS text and whether it ends in an ASCII letter (it then needs a blank
// or a Japanese character after it, so that it cannot run into the next ASCII word).
struct Plant {
  std::string text;
  bool asciiTail = false;
};

// The planted word or decoy for one mark (MarkWord1, MarkWord2, MarkJapanese, MarkAsciiDecoy,
// MarkJapaneseDecoy), in a letter case chosen at random; the ASCII words are word1 and word2.
Plant makePlant(Mark mark, Rng& rng, std::string_view word1 = kAsciiWord1, std::string_view word2 = kAsciiWord2);

class TextMaker {
 public:
  explicit TextMaker(Rng& rng) : rng_(rng), vocab_(vocabulary()) {}

  // Appends a body line of about `length` bytes (no line end) that holds every plant given.
  void bodyLine(std::string& out, std::size_t length, std::span<const Plant> plants);
  // Appends Japanese fragments until `length` bytes are reached; for subjects and comments.
  void phrase(std::string& out, std::size_t length);

  const std::string& pick(const std::vector<std::string>& words) {
    return words[rng_.below(static_cast<std::uint32_t>(words.size()))];
  }
  Rng& rng() { return rng_; }

 private:
  Rng& rng_;
  const Vocabulary& vocab_;
};

}  // namespace logven::bench
