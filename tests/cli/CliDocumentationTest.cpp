// The manual page, --help and the README name the same options of logven-cli, and the program takes
// every one of them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CliOptions.h"
#include "TempHome.h"

namespace logven::cli {
namespace {

using Names = std::set<std::string>;

// Every "--" followed by lower-case letters, words joined by "-" ("--per-month").
Names OptionsIn(const std::string& text) {
  Names names;
  const auto letter = [&](std::size_t i) { return i < text.size() && text[i] >= 'a' && text[i] <= 'z'; };
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 1)) {
    std::size_t end = at + 2;
    while (letter(end) || (end > at + 2 && text[end] == '-' && letter(end + 1))) ++end;
    if (end > at + 2) names.insert(text.substr(at, end - at));
  }
  return names;
}

// The manual page writes every "-" as "\-".
std::string ManualPageText() {
  std::string page = testing::readFile(std::string(LOGVEN_SOURCE_DIR) + "/help/logven-cli.1");
  for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) page.erase(at, 1);
  return page;
}

// The README's part on logven-cli: from its section on the command line to the paragraph on logven-reg.
std::string ReadmeText() {
  const std::string readme = testing::readFile(std::string(LOGVEN_SOURCE_DIR) + "/README.md");
  const std::size_t from = readme.find("## The command line");
  const std::size_t to = readme.find("`logven-reg", from);
  EXPECT_NE(from, std::string::npos);
  EXPECT_NE(to, std::string::npos);
  return from == std::string::npos || to == std::string::npos ? std::string() : readme.substr(from, to - from);
}

bool Accepted(const std::string& option) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"search", option, "f.log"}, std::vector<std::string>{"search", option, "1", "f.log"},
        std::vector<std::string>{"search", option, ",", "f.log"}}) {
    if (ParseCommandLine(args).action != CliAction::Invalid) return true;
  }
  return false;
}

TEST(CliDocumentation, ManualPageHelpAndReadmeNameTheSameOptions) {
  const Names help = OptionsIn(UsageText());
  EXPECT_EQ(OptionsIn(ManualPageText()), help);
  EXPECT_EQ(OptionsIn(ReadmeText()), help);
  EXPECT_TRUE(help.count("--threads"));
  EXPECT_TRUE(help.count("--per-month"));
  for (const std::string& option : help) EXPECT_TRUE(Accepted(option)) << option;
}

}  // namespace
}  // namespace logven::cli
