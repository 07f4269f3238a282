/*
 * Turns the program's arguments, without the program name, into one CliOptions. The first argument
 * picks the command, and for "search" each later argument is either an option or a file. Values
 * are checked as they are read, so the first bad option ends the parse with an Invalid result that
 * carries its reason. UsageText gives the text that main prints for --help and after an invalid
 * line.
 */
#include "CliOptions.h"

namespace logven::cli {

namespace {
// The result for a refused line: only the action and the reason are meant to be read, and every
// other field keeps its default.
CliOptions Invalid(std::string why) {
  CliOptions o;
  o.action = CliAction::Invalid;
  o.error = std::move(why);
  return o;
}

// Used for Help and Version, where main reads nothing but the action.
CliOptions Just(CliAction action) {
  CliOptions o;
  o.action = action;
  return o;
}
}  // namespace

CliOptions ParseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return Invalid("no command given");
  // "-h" is known only here as the first argument; after "search" it would start with a single
  // dash and count as a file.
  if (args[0] == "--help" || args[0] == "-h") return Just(CliAction::Help);
  if (args[0] == "--version") return Just(CliAction::Version);
  // Any other first word is refused, so an option can never come before the command.
  if (args[0] != "search") return Invalid("unknown command '" + args[0] + "'");

  CliOptions o;
  o.action = CliAction::Search;
  // Once "--" is seen, every later argument is a file, even one that starts with "--".
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Anything not starting with "--" is a file, including "-" and "-x"; so "search -h" searches a
    // file named "-h".
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      o.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // "--host=3" gives name "--host" and value "3". "--and=yes" has a value, so it matches neither
    // flag branch and is refused as an unknown option.
    std::string name = arg, value;
    bool hasValue = false;
    if (const auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    // Uses the "=" value when there is one, else takes the next argument whatever it looks like:
    // "--keywords --and" makes "--and" the keyword text. It gives false only when the option is
    // the last argument.
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    // --help or --version among the options ends the parse at once: the files and options gathered
    // so far are dropped, and later arguments are not checked.
    if (name == "--help") return Just(CliAction::Help);
    if (name == "--version") return Just(CliAction::Version);
    if (name == "--and" && !hasValue) {
      o.matchAll = true;
    } else if (name == "--per-month" && !hasValue) {
      o.perMonth = true;
    } else if (name == "--host") {
      if (!takeValue()) return Invalid("--host needs a layout");
      // An empty result means the text names no layout and refuses the line.
      const auto layout = engine::HostLayoutFromName(value);
      if (!layout) return Invalid("unknown layout '" + value + "' (0 to 6, or a layout name)");
      o.layout = *layout;
    } else if (name == "--separator") {
      if (!takeValue()) return Invalid("--separator needs ',' or ';'");
      // Only a single "," or ";" is accepted, and that character itself is kept.
      if (value != "," && value != ";") return Invalid("the separator is ',' or ';', not '" + value + "'");
      o.separator = value[0];
    } else if (name == "--keywords") {
      if (!takeValue()) return Invalid("--keywords needs a text");
      o.keywords = value;
    } else if (name == "--threads") {
      if (!takeValue()) return Invalid("--threads needs a number");
      // One or two decimal digits only, so the value is 0 to 99 and std::stoi can neither throw
      // nor overflow. "+4", "-1" and "100" are refused.
      if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos)
        return Invalid("--threads takes a number from 0 to 99, not '" + value + "'");
      o.threads = static_cast<unsigned>(std::stoi(value));
    } else if (name == "--output") {
      // "--output=" and an empty next argument are refused alike.
      if (!takeValue() || value.empty()) return Invalid("--output needs a file");
      o.output = value;
    } else {
      // The message shows the whole argument, "=value" included.
      return Invalid("unknown option '" + arg + "'");
    }
  }
  // Parsing alone does not refuse a search without files or without keywords.
  return o;
}

std::string UsageText() {
  return R"(Usage:
  logven-cli search [--host LAYOUT] [--and] [--separator ,|;] [--keywords TEXT] [--output FILE]
                    [--threads N] [--per-month] FILE...
  logven-cli --help | --version

Searches Shift-JIS forum logs for posts holding keywords and prints one summary line per post found
(UTF-8, as it is found). FILE... are the log files, searched in the order given.

  --host LAYOUT     0 Nifty (default), 1 Bm, 2 Other, 3 TwoLine, 4 NiftyTitles, 5 NiftyTree,
                    6 NiftyChildTree; a number or a name in any letter case
  --and             a post must hold every keyword (default: any keyword)
  --separator C     the keyword separator, ',' (default) or ';'
  --keywords TEXT   the keywords, separated by the separator; for NiftyTree and NiftyChildTree
                    the message number, optionally after the RNo ("3;102")
  --output FILE     writes the result file (Shift-JIS, CR LF), as LOGVEN$$.TXT
  --threads N       files searched at once (default 0: one for each core, at most 4); the
                    output is the same whatever N
  --per-month       prints, after the search and instead of the summary lines, the posts found
                    per month of their date: "YYYY-MM<TAB>count" from the first month to the last
                    (months without posts as 0), then "none<TAB>count" for the posts whose header
                    holds no date (NIFTY: "YY/MM/DD" after the RNo; other layouts: the first
                    "YY/MM/DD" in the header lines; years 87-99 are 19xx, 00-86 are 20xx)

Exit status: 0 posts were found, 1 none were found (or the message number does not exist),
2 the request was refused, a file could not be read or the result file could not be written.
)";
}

}  // namespace logven::cli
