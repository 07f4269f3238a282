#pragma once
// Random logs for comparing the two engines: lines of every layout's header forms (valid and nearly
// valid), Japanese text with awkward second bytes (0x5C, a..z), keywords in mixed case, every kind of
// line end, sometimes a NUL.
#include <random>
#include <string>
#include <vector>

namespace logven::testing {

class RandomLogs {
 public:
  // tidy: NIFTY headers nearly always carry a readable RNo, so that thread searches find trees.
  explicit RandomLogs(unsigned seed, bool tidy = false) : rng_(seed), tidy_(tidy) {}

  std::string Log(std::size_t lines);
  // One to three keywords joined by ',' as typed (any case).
  std::string KeywordText();
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  std::string Word();
  std::string TextLine();
  std::string HeaderPair();
  std::string Number(int digits);

  std::mt19937 rng_;
  bool tidy_;
};

}  // namespace logven::testing
