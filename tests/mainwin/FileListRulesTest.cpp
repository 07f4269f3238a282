/*
 * Tests the file-list rules on plain ListRows, with no window involved. The helpers rows and
 * picture turn a space-separated string, where a trailing '*' marks a selected row, into ListRows
 * and back, so each case reads as a before and after pair. A second ListRows passed to
 * MoveSelected or RemoveSelected is changed in step with the first.
 */
#include <gtest/gtest.h>

#include "mainwin/FileListRules.h"

using namespace logven::mainwin;

namespace {
// Rows from a compact picture: "A B* C" is A, B, C with B selected.
ListRows rows(const std::string& picture) {
  ListRows r;
  std::size_t i = 0;
  while (i < picture.size()) {
    // With no later space, find gives npos and min turns it into the string's end, so the last
    // item is read too.
    const std::size_t end = std::min(picture.find(' ', i), picture.size());
    std::string item = picture.substr(i, end - i);
    const bool sel = !item.empty() && item.back() == '*';
    if (sel) item.pop_back();
    r.append(item, sel);
    // Stepping past the space ends the loop once i exceeds the size; an empty picture gives no
    // rows at all.
    i = end + 1;
  }
  return r;
}

std::string picture(const ListRows& r) {
  std::string out;
  for (int i = 0; i < r.count(); ++i) {
    if (i) out += ' ';
    out += r.items[i];
    if (r.selected[i]) out += '*';
  }
  return out;
}
}  // namespace

TEST(FileListRulesTest, MoveSelectedGathersTheSelectionAsOneBlock) {
  struct Case {
    const char* before;
    bool up;
    const char* after;
  };
  // The cases show the selected rows gathered into one block that starts one row above or below
  // the first selected row, held inside the list. For "A B* C D* E" moving down, the first
  // selected row 1 becomes 2, giving "A C B* D* E".
  const Case cases[] = {
      {"A B* C D* E", false, "A C B* D* E"}, {"A* B C*", true, "A* C* B"},
      {"A B C*", false, "A B C*"},           {"A* B C", true, "A* B C"},
      {"A B C D* E*", false, "A B C D* E*"}, {"A B* C D* E", true, "B* D* A C E"},
      {"A* B* C* D", false, "D A* B* C*"},   {"A B C", true, "A B C"},  // nothing selected: only the focus moves
  };
  for (const auto& c : cases) {
    ListRows r = rows(c.before);
    MoveSelected(r, nullptr, c.up);
    EXPECT_EQ(picture(r), c.after) << c.before << (c.up ? " up" : " down");
  }
  // Moving on an empty list has to leave it empty rather than fail.
  ListRows empty;
  MoveSelected(empty, nullptr, true);
  EXPECT_EQ(empty.count(), 0);
}

TEST(FileListRulesTest, NameViewCommandsKeepBothListsAligned) {
  // Each path's file name equals the name in the same row, and the tests check that this alignment
  // survives both a move and a removal.
  ListRows paths = rows("/l/A.LOG /l/B.LOG /m/C.LOG /m/D.LOG");
  ListRows names = rows("A.LOG B.LOG* C.LOG D.LOG*");
  MoveSelected(names, &paths, false);
  EXPECT_EQ(picture(names), "A.LOG C.LOG B.LOG* D.LOG*");
  ASSERT_EQ(paths.count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FileNamePart(paths.items[i]), names.items[i]);

  RemoveSelected(names, &paths);
  EXPECT_EQ(picture(names), "A.LOG C.LOG");
  EXPECT_EQ(picture(paths), "/l/A.LOG /m/C.LOG");
}

TEST(FileListRulesTest, RemoveSelectedAndSelectAll) {
  ListRows r = rows("A* B C* D");
  RemoveSelected(r, nullptr);
  EXPECT_EQ(picture(r), "B D");
  // With nothing selected, a second removal leaves the list unchanged.
  RemoveSelected(r, nullptr);
  EXPECT_EQ(picture(r), "B D");
  SelectAllRows(r);
  EXPECT_EQ(picture(r), "B* D*");
}

TEST(FileListRulesTest, NamesBandAndCount) {
  EXPECT_EQ(FileNamePart("/home/u/logs/F1.LOG"), "F1.LOG");
  EXPECT_EQ(FileNamePart("F1.LOG"), "F1.LOG");
  EXPECT_EQ(FileNamePart("/a/b/"), "");
  EXPECT_EQ(FileNamePart("/a/c:d.log"), "c:d.log");  // ":" is an ordinary character here

  // The new height is the old one plus the drag, held between 30 and the room given: 73 - 100
  // stops at 30, while 73 - 20 gives 53.
  EXPECT_EQ(ResizedBandHeight(73, -100, 500), 30);
  EXPECT_EQ(ResizedBandHeight(73, -20, 500), 53);
  EXPECT_EQ(ResizedBandHeight(73, 500, 143), 143);  // let go below the window: stops at the room left
  EXPECT_EQ(ResizedBandHeight(73, 10, 20), 30);     // a window too small for both: the least wins

  EXPECT_EQ(CountLabelText(3), QString::fromUtf8("3ｺ"));
}
