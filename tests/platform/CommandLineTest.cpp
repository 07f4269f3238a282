/*
 * Tests splitWindowsCommandLine against the Windows command-line splitting rules, and tests that
 * quoteWindowsArgument produces text that splitting gives back unchanged.
 */
#include <gtest/gtest.h>

#include "platform/CommandLine.h"

namespace logven::platform {
namespace {

using Args = std::vector<std::string>;

// Covers the backslash rules: backslashes are literal unless they come before a quote, where pairs
// become single backslashes. Doubled quotes inside quotes give one quote. Leading and trailing
// whitespace yields no arguments.
TEST(CommandLine, SplitsByTheWindowsRules) {
  const struct {
    const char* line;
    Args args;
  } cases[] = {
      {R"(notepad.exe "C:\My Logs\LOGVEN$$.TXT" )", {"notepad.exe", R"(C:\My Logs\LOGVEN$$.TXT)"}},
      {R"(winhlp32.exe C:\VuVIRU32\LOGVEN\LOGVEN.HLP)", {"winhlp32.exe", R"(C:\VuVIRU32\LOGVEN\LOGVEN.HLP)"}},
      {R"("/opt/VELKO RODA32/unin_velko000" "/DeleteFile")", {"/opt/VELKO RODA32/unin_velko000", "/DeleteFile"}},
      // The runtime's own examples.
      {R"(p "a b c" d e)", {"p", "a b c", "d", "e"}},
      {R"(p "ab\"c" "\\" d)", {"p", "ab\"c", "\\", "d"}},
      {R"(p a\\\b d"e f"g h)", {"p", R"(a\\\b)", "de fg", "h"}},
      {R"(p a\\\"b c d)", {"p", R"(a\"b)", "c", "d"}},
      {R"(p a\\\\"b c" d e)", {"p", R"(a\\b c)", "d", "e"}},
      {R"(p "a ""b"" c")", {"p", R"(a "b" c)"}},
      {R"(p "" x)", {"p", "", "x"}},
      // The program name takes no backslash rule and ends at its closing quote.
      {R"("C:\dir\"x y)", {R"(C:\dir\)", "x", "y"}},
      {"\t  p\t a  ", {"p", "a"}},
      {"", {}},
      {"   ", {}},
  };
  // An empty or blank line gives no arguments at all, not one empty argument.
  for (const auto& c : cases) EXPECT_EQ(splitWindowsCommandLine(c.line), c.args) << c.line;
}

TEST(CommandLine, QuotingGivesTheArgumentBack) {
  const std::string samples[] = {"plain",
                                 "",
                                 "a b",
                                 "tab\there",
                                 "say \"hi\"",
                                 R"(ends\)",
                                 R"(ends with space\ )",
                                 R"(\\server\share\)",
                                 R"(\"odd)",
                                 "ログ ベン"};
  for (const auto& s : samples) {
    // Prefixing a program name tests the argument rules rather than the program-name rule. Each
    // sample must come back as exactly the second argument.
    Args args = splitWindowsCommandLine("prog " + quoteWindowsArgument(s));
    ASSERT_EQ(args.size(), 2u) << s;
    EXPECT_EQ(args[1], s);
  }
  // Text with no blank or quote is left without quotes.
  EXPECT_EQ(quoteWindowsArgument("plain"), "plain");
}

}  // namespace
}  // namespace logven::platform
