#pragma once
// Writes a set of log files in one layout, and the manifest of what a correct search over them
// must report.
#include "Layout.h"
#include "ResultTally.h"
#include "ThreadForest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace logven::bench {

// How often a post carries each planted word, in parts per million of posts.
struct PlantRates {
  std::uint32_t word1 = 500;
  std::uint32_t word2 = 300;
  std::uint32_t pair = 100;  // both ASCII words, in different lines of one post
  std::uint32_t japanese = 500;
  std::uint32_t asciiDecoy = 200;
  std::uint32_t japaneseDecoy = 100;
};

enum class LineEnd { CrLf, Lf, Cr };

// The two rare ASCII words the set plants (small letters and digits; checkAsciiWord).
struct AsciiWords {
  std::string word1{kAsciiWord1};
  std::string word2{kAsciiWord2};
};

struct CorpusOptions {
  Layout layout = Layout::Nifty;
  std::uint64_t bytes = 10u << 20;  // the whole set; each file gets its share, ending after a whole post
  int files = 1;
  std::uint64_t seed = 1;
  std::string prefix;  // files are PREFIX-1.log ... PREFIX-N.log
  LineEnd lineEnd = LineEnd::CrLf;
  PlantRates rates;
  AsciiWords words;
};

struct CorpusFile {
  std::string path;
  std::uint64_t bytes = 0;
  ResultTally tally;
};

struct Corpus {
  std::vector<CorpusFile> files;
  ResultTally total;
  std::optional<TreeProbe> probe;  // NIFTY only
};

// Throws std::runtime_error when a file cannot be written.
Corpus writeCorpus(const CorpusOptions& options);

// The manifest as key=value lines: for the whole set, or for one of its files.
std::string manifestText(const CorpusOptions& options, const Corpus& corpus);
std::string manifestText(const CorpusOptions& options, const CorpusFile& file);

}  // namespace logven::bench
