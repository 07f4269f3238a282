// logven-benchgen: writes deterministic Shift-JIS forum logs for benchmarks and their manifests.
#include "Corpus.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

using namespace logven::bench;

namespace {

// Printed to stdout for --help, and to stderr after any argument error.
const char* const kUsage =
    "usage: logven-benchgen --out PREFIX [--layout nifty|bm|other|twoline] [--size N[K|M|G]]\n"
    "                       [--files N] [--seed N] [--eol crlf|lf|cr] [--rate NAME=PPM]... [--words W1,W2]\n"
    "Writes PREFIX-1.log ... PREFIX-N.log, PREFIX.manifest for the set and PREFIX-I.manifest per file.\n"
    "Rates (posts per million): word1 word2 pair japanese ascii-decoy japanese-decoy.\n"
    "Words: the two rare ASCII words planted (small letters and digits, from a letter; default zaurus,libretto).\n";

std::uint64_t parseSize(const std::string& text) {
  std::size_t used = 0;
  // stod accepts fractions and throws on text without a number; main turns that into exit code 2.
  // For example, "1.5M" gives 1.5 × 1048576 = 1572864 bytes.
  const double value = std::stod(text, &used);
  std::uint64_t unit = 1;
  const std::string suffix = text.substr(used);
  if (suffix == "K" || suffix == "k") {
    unit = 1ull << 10;
  } else if (suffix == "M" || suffix == "m") {
    unit = 1ull << 20;
  } else if (suffix == "G" || suffix == "g") {
    unit = 1ull << 30;
  } else if (!suffix.empty()) {
    throw std::invalid_argument("bad size: " + text);
  }
  if (value <= 0) {
    throw std::invalid_argument("bad size: " + text);
  }
  // The product is truncated toward zero.
  return static_cast<std::uint64_t>(value * static_cast<double>(unit));
}

void setRate(PlantRates& rates, const std::string& rateText) {
  const auto eq = rateText.find('=');
  if (eq == std::string::npos) {
    throw std::invalid_argument("bad rate: " + rateText);
  }
  const std::string name = rateText.substr(0, eq);
  // stoul throws on a missing or non-numeric value.
  const auto ppm = static_cast<std::uint32_t>(std::stoul(rateText.substr(eq + 1)));
  std::uint32_t* target = name == "word1"            ? &rates.word1
                          : name == "word2"          ? &rates.word2
                          : name == "pair"           ? &rates.pair
                          : name == "japanese"       ? &rates.japanese
                          : name == "ascii-decoy"    ? &rates.asciiDecoy
                          : name == "japanese-decoy" ? &rates.japaneseDecoy
                                                     : nullptr;
  // Rates are parts per million, since Rng::chance compares below(1'000'000) with ppm, so more
  // than a million is meaningless.
  if (!target || ppm > 1'000'000) {
    throw std::invalid_argument("bad rate: " + rateText);
  }
  *target = ppm;
}

void writeText(const std::string& path, const std::string& text) {
  // Binary mode writes the manifest bytes without line-end translation; the flush result reports a
  // failed open or write.
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace

// Argument errors exit with 2 and print the usage; failures while writing the corpus or manifests
// exit with 1.
int main(int argc, char** argv) {
  CorpusOptions options;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      // Checked only where an option is expected, so an argument consumed as a value is never
      // taken for --help.
      if (arg == "--help" || arg == "-h") {
        std::cout << kUsage;
        return 0;
      }
      // Every other option takes a value, so an option given as the last argument is an error.
      if (i + 1 >= argc) {
        throw std::invalid_argument("missing value for " + arg);
      }
      const std::string value = argv[++i];
      if (arg == "--out") {
        options.prefix = value;
      } else if (arg == "--layout") {
        const auto layout = layoutFromName(value);
        if (!layout) {
          throw std::invalid_argument("unknown layout: " + value);
        }
        options.layout = *layout;
      } else if (arg == "--size") {
        options.bytes = parseSize(value);
      } else if (arg == "--files") {
        options.files = std::stoi(value);
        if (options.files < 1 || options.files > 1000) {
          throw std::invalid_argument("bad file count: " + value);
        }
      } else if (arg == "--seed") {
        options.seed = std::stoull(value);
      } else if (arg == "--eol") {
        options.lineEnd = value == "crlf" ? LineEnd::CrLf
                          : value == "lf" ? LineEnd::Lf
                          : value == "cr" ? LineEnd::Cr
                                          : throw std::invalid_argument("bad line end: " + value);
      } else if (arg == "--words") {
        // The text is split at the first comma, so "zaurus,libretto" gives word1 "zaurus", and any
        // later commas stay in word2.
        const auto comma = value.find(',');
        if (comma == std::string::npos) {
          throw std::invalid_argument("bad words: " + value);
        }
        options.words = {value.substr(0, comma), value.substr(comma + 1)};
      } else if (arg == "--rate") {
        setRate(options.rates, value);
      } else {
        throw std::invalid_argument("unknown option: " + arg);
      }
    }
    // Every output path is derived from the prefix.
    if (options.prefix.empty()) {
      throw std::invalid_argument("--out is required");
    }
  } catch (const std::exception& e) {
    std::cerr << "logven-benchgen: " << e.what() << "\n" << kUsage;
    return 2;
  }

  try {
    // The set manifest comes first, then one manifest per file, numbered from 1 like the log
    // files.
    const Corpus corpus = writeCorpus(options);
    writeText(options.prefix + ".manifest", manifestText(options, corpus));
    for (std::size_t i = 0; i < corpus.files.size(); ++i) {
      writeText(options.prefix + "-" + std::to_string(i + 1) + ".manifest", manifestText(options, corpus.files[i]));
    }
  } catch (const std::exception& e) {
    std::cerr << "logven-benchgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
