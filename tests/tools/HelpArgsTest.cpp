/*
 * Table-driven test of parseHelpArgs. Each ArgsCase gives a command line and the page, file,
 * keyword and topic it should yield, or says that parsing must fail. The one parameterised test
 * compares every field of HelpArgs with the case. For an error case it checks only that some error
 * text came back. A keyword option on its own opens the Index page with the keyword filled in, as
 * the Keyword case expects.
 */
#include "HelpArgs.h"

#include <gtest/gtest.h>

using namespace logven::help;

namespace {

// name becomes the GoogleTest instance name, so it must be unique and hold only letters, digits or
// underscores.
struct ArgsCase {
  const char* name;
  QStringList args;
  StartPage page;
  QString file;
  QString keyword;
  QString topic;
  bool error;
};

class ArgsTable : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(ArgsTable, Parses) {
  const ArgsCase& c = GetParam();
  const HelpArgs args = parseHelpArgs(c.args);
  // Failure shows up only as a non-empty error string, not as a special page. The text is printed
  // when this expectation fails, so a wrong rejection explains itself.
  EXPECT_EQ(!args.error.isEmpty(), c.error) << args.error.toStdString();
  // The other fields of a failed parse are not compared. That is why the error cases fill them
  // with Contents and empty strings.
  if (c.error) return;
  EXPECT_EQ(args.page, c.page);
  EXPECT_EQ(args.file, c.file);
  EXPECT_EQ(args.keyword, c.keyword);
  EXPECT_EQ(args.topic, c.topic);
}

const QString kHlp = QStringLiteral("/home/u/VuVIRU32/LOGVEN/LOGVEN.HLP");

// The last argument names each instance after ArgsCase::name, so a failure reads as, for example,
// Lines/ArgsTable.Parses/PathWithBlanks.
INSTANTIATE_TEST_SUITE_P(
    Lines, ArgsTable,
    ::testing::Values(
        ArgsCase{"Contents", {kHlp}, StartPage::Contents, kHlp, {}, {}, false},
        ArgsCase{"Index", {QStringLiteral("--index"), kHlp}, StartPage::Index, kHlp, {}, {}, false},
        ArgsCase{"WindowsIndexLetter", {QStringLiteral("-K"), kHlp}, StartPage::Index, kHlp, {}, {}, false},
        ArgsCase{"Keyword",
                 {QStringLiteral("--keyword=AND検索"), kHlp},
                 StartPage::Index,
                 kHlp,
                 QStringLiteral("AND検索"),
                 {},
                 false},
        ArgsCase{"HelpOnHelp", {QStringLiteral("--help-on-help"), kHlp}, StartPage::HelpOnHelp, kHlp, {}, {}, false},
        ArgsCase{"HelpOnHelpWithoutFile", {QStringLiteral("-h")}, StartPage::HelpOnHelp, {}, {}, {}, false},
        ArgsCase{
            "Topic", {QStringLiteral("--topic=tree"), kHlp}, StartPage::Topic, kHlp, {}, QStringLiteral("tree"), false},
        // An unquoted path with blanks arrives in pieces.
        ArgsCase{"PathWithBlanks",
                 {QStringLiteral("/home/u/My"), QStringLiteral("Apps/LOGVEN.HLP")},
                 StartPage::Contents,
                 QStringLiteral("/home/u/My Apps/LOGVEN.HLP"),
                 {},
                 {},
                 false},
        ArgsCase{"DashDashEndsOptions",
                 {QStringLiteral("--"), QStringLiteral("-odd.HLP")},
                 StartPage::Contents,
                 QStringLiteral("-odd.HLP"),
                 {},
                 {},
                 false},
        ArgsCase{"NoFile", {}, StartPage::Contents, {}, {}, {}, true},
        ArgsCase{"IndexWithoutFile", {QStringLiteral("--index")}, StartPage::Contents, {}, {}, {}, true},
        ArgsCase{"UnknownOption", {QStringLiteral("--print"), kHlp}, StartPage::Contents, {}, {}, {}, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
