// The result list's storage: lines and numbers kept in a temporary file come back as they were added,
// while more come and after, across the buffer's writes and the groups they are read back by, with a
// line longer than the buffer; and where no temporary file can be made they stay in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mainwin/ResultListModel.h"
#include "mainwin/SpooledRecords.h"

namespace logven::mainwin {
namespace {

std::vector<std::string> SomeLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    // Lengths from 0 to 96 bytes, with bytes that differ from line to line (NUL and line ends too).
    lines.push_back(std::string(static_cast<std::size_t>(i % 97), static_cast<char>(i % 256)));
    if (i == 1234) lines.back() = std::string(5u << 20, '\x81');  // longer than the write buffer
  }
  return lines;
}

TEST(ResultListModel, LinesComeBackWhileMoreComeAndAfter) {
  ResultListModel model;
  const std::vector<std::string> added = SomeLines(200000);
  for (std::size_t i = 0; i < added.size(); ++i) {
    model.AppendLine(added[i]);
    // the newest line and one well before it, as the view asks for the rows it shows
    if (i % 997 == 0) {
      ASSERT_EQ(model.Line(i), added[i]) << "line " << i;
      ASSERT_EQ(model.Line(i / 2), added[i / 2]) << "line " << i / 2;
    }
  }
  ASSERT_EQ(model.lineCount(), added.size());
  for (std::size_t i = 0; i < added.size(); ++i) ASSERT_EQ(model.Line(i), added[i]) << "line " << i;
  for (std::size_t i = added.size(); i-- > 0;) ASSERT_EQ(model.Line(i), added[i]) << "line " << i;
  EXPECT_EQ(model.rowCount(), 0);  // not announced yet
  EXPECT_TRUE(model.Flush());
  EXPECT_EQ(model.rowCount(), 200000);
  model.Clear();
  EXPECT_EQ(model.lineCount(), 0u);
  model.AppendLine("again");
  EXPECT_EQ(model.Line(0), "again");
}

TEST(SpooledRecords, StayInMemoryWhenNoTemporaryFileCanBeMade) {
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", "/nonexistent/folder", 1);
  SpooledRecords records;
  const std::vector<std::string> added = SomeLines(20000);
  for (const auto& r : added) records.Append(r);
  if (old) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  ASSERT_EQ(records.size(), added.size());
  for (std::size_t i = 0; i < added.size(); ++i) ASSERT_EQ(records.At(i), added[i]) << "record " << i;
}

}  // namespace
}  // namespace logven::mainwin
