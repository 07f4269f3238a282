/*
 * Checks ParseCommandLine on argument lists alone, without running anything. Options may stand
 * before, between or after file names and take their value either as the next argument or after
 * "=". Everything after "--" is a file name. One test fixes the defaults of a bare search, and a
 * table gives the action each request must yield.
 */
#include <gtest/gtest.h>

#include "CliOptions.h"

namespace logven::cli {
namespace {

using engine::HostLayout;

TEST(ParseCommandLine, OptionsAnywhereAndBothValueForms) {
  const auto o = ParseCommandLine({"search", "a.log", "--host", "bm", "--and", "--separator=;", "--keywords", "x;y",
                                   "b.log", "--output=/tmp/r.txt", "--threads", "3", "--", "--c.log"});
  ASSERT_EQ(o.action, CliAction::Search) << o.error;
  EXPECT_EQ(o.layout, HostLayout::Bm);
  EXPECT_TRUE(o.matchAll);
  EXPECT_EQ(o.separator, ';');
  EXPECT_EQ(o.keywords, "x;y");
  EXPECT_EQ(o.output, "/tmp/r.txt");
  EXPECT_EQ(o.threads, 3u);
  // The "--" itself is dropped, and "--c.log" after it is kept in order as the third file.
  EXPECT_EQ(o.files, (std::vector<std::string>{"a.log", "b.log", "--c.log"}));
}

TEST(ParseCommandLine, Defaults) {
  const auto o = ParseCommandLine({"search", "a.log"});
  ASSERT_EQ(o.action, CliAction::Search);
  EXPECT_EQ(o.layout, HostLayout::Nifty);
  EXPECT_FALSE(o.matchAll);
  EXPECT_EQ(o.separator, ',');
  EXPECT_FALSE(o.keywords.has_value());
  EXPECT_FALSE(o.output.has_value());
  EXPECT_EQ(o.threads, 0u);
}

// The host name is accepted in another letter case ("Twoline"). A value left off at the end, an
// empty "=" value, a value given to "--and", and a negative or non-numeric thread count must each
// give Invalid.
TEST(ParseCommandLine, ActionsAndMistakes) {
  const struct {
    std::vector<std::string> args;
    CliAction action;
  } cases[] = {
      {{}, CliAction::Invalid},
      {{"--help"}, CliAction::Help},
      {{"search", "--help"}, CliAction::Help},
      {{"--version"}, CliAction::Version},
      {{"find", "a"}, CliAction::Invalid},
      {{"search", "--host", "7"}, CliAction::Invalid},
      {{"search", "--host", "Twoline", "a"}, CliAction::Search},
      {{"search", "--host"}, CliAction::Invalid},
      {{"search", "--separator", ":"}, CliAction::Invalid},
      {{"search", "--keywords"}, CliAction::Invalid},
      {{"search", "--output="}, CliAction::Invalid},
      {{"search", "--and=1"}, CliAction::Invalid},
      {{"search", "--verbose"}, CliAction::Invalid},
      {{"search", "--threads", "x"}, CliAction::Invalid},
      {{"search", "--threads=-1"}, CliAction::Invalid},
  };
  for (const auto& c : cases) {
    const auto o = ParseCommandLine(c.args);
    // The last argument is printed so that a failing case can be told apart.
    EXPECT_EQ(o.action, c.action) << (c.args.empty() ? "" : c.args.back());
    // Every case also checks that an error text is set exactly when the action is Invalid.
    EXPECT_EQ(o.action == CliAction::Invalid, !o.error.empty());
  }
}

}  // namespace
}  // namespace logven::cli
