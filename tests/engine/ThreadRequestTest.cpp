/*
 * Checks how PrepareThreadSearch turns the typed text, separator and registered entries into a
 * thread-search request. It covers the optional RNo before the separator and the message number
 * padded or cut to five digits. On failure it covers which failure comes first, whether the result
 * list is cleared and which selection change is asked for.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "ThreadSearch.h"

namespace logven::engine {
namespace {

// Builds one registered entry per flag, with paths /l/0, /l/1 and so on, the flag as its selected
// state and an empty last field.
std::vector<RegisteredEntry> Entries(std::vector<bool> selected) {
  std::vector<RegisteredEntry> entries;
  for (std::size_t i = 0; i < selected.size(); ++i) entries.push_back({"/l/" + std::to_string(i), selected[i], ""});
  return entries;
}

TEST(PrepareThreadSearch, NumberAndRNoFromTheText) {
  const struct {
    std::string text;
    char sep;
    std::int32_t rno;
    std::string number;
  } cases[] = {
      {"102", ';', -1, "00102"},     {"3;102", ';', 3, "00102"},         {"-1;102", ';', -1, "00102"},
      {"abc;102", ';', -1, "00102"}, {"3;abc", ';', -1, "00003"},        {"1;2;3", ';', 1, "00002"},
      {"  7", ',', -1, "00007"},     {"+7", ',', -1, "00007"},           {"123456", ',', -1, "23456"},
      {"3,102", ',', 3, "00102"},    {"2147483648;5", ';', -1, "00005"},  // beyond the 32-bit range: dropped
  };
  // Traced from the table: a non-numeric or out-of-range first part keeps RNo at -1 but still
  // takes the number. When the part after the separator is unreadable, as in "3;abc", the first
  // part becomes the number. "123456" keeps its last five digits, 23456.
  for (const auto& c : cases) {
    const auto p = PrepareThreadSearch({HostLayout::NiftyTree, c.text, c.sep, Entries({true}), false});
    ASSERT_TRUE(p.ok) << c.text;
    EXPECT_EQ(p.request.rno, c.rno) << c.text;
    EXPECT_EQ(p.request.number, c.number) << c.text;
    EXPECT_TRUE(p.clearResultList);
  }
}

TEST(PrepareThreadSearch, FailuresInOrder) {
  const struct {
    std::string text;
    std::vector<bool> selected;
    bool selectAll;
    RequestFailure failure;
    bool cleared;
    SelectionChange selection;
  } cases[] = {
      {"", {}, false, RequestFailure::NoNumber, false, SelectionChange::None},
      {"102", {}, false, RequestFailure::NoRegisteredFiles, false, SelectionChange::None},
      {"102", {false}, false, RequestFailure::NoSelectedFile, false, SelectionChange::SelectFirst},
      {";;", {true}, false, RequestFailure::NoNumber, true, SelectionChange::None},
      {"abc", {false}, true, RequestFailure::NoNumber, true, SelectionChange::SelectAll},
      {"7 ", {true}, false, RequestFailure::NoNumber, true, SelectionChange::None},  // a trailing blank: no integer
  };
  // The table fixes the order of checks: an empty text fails before the entries are looked at,
  // then missing entries, then no selection. The result list is cleared only once a selected file
  // or selectAll lets the number itself be parsed.
  for (const auto& c : cases) {
    const auto p = PrepareThreadSearch({HostLayout::NiftyChildTree, c.text, ';', Entries(c.selected), c.selectAll});
    EXPECT_FALSE(p.ok) << c.text;
    EXPECT_EQ(p.failure, c.failure) << c.text;
    EXPECT_EQ(p.clearResultList, c.cleared) << c.text;
    EXPECT_EQ(p.selection, c.selection) << c.text;
  }
}

}  // namespace
}  // namespace logven::engine
