#pragma once
// The command line of logven-cli:
//   logven-cli search [--host LAYOUT] [--and] [--separator ,|;] [--keywords TEXT] [--output FILE]
//                     [--threads N] [--per-month] FILE...
//   logven-cli --help | --version
#include <optional>
#include <string>
#include <vector>

#include "HostLayout.h"

namespace logven::cli {

enum class CliAction { Search, Help, Version, Invalid };

struct CliOptions {
  CliAction action = CliAction::Invalid;
  std::string error;  // why the line is invalid (English, for standard error)
  engine::HostLayout layout = engine::HostLayout::Nifty;
  bool matchAll = false;
  char separator = ',';
  std::optional<std::string> keywords;  // as typed (UTF-8)
  std::optional<std::string> output;    // result file path
  unsigned threads = 0;                 // files searched at once; 0: one for each core
  bool perMonth = false;                // the posts per month instead of the summary lines
  std::vector<std::string> files;
};

// Options may come before, between or after the files, as "--opt VALUE" or "--opt=VALUE";
// "--" ends the options.
CliOptions ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();

}  // namespace logven::cli
