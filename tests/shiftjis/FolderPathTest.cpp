#include <gtest/gtest.h>

#include "shiftjis/FolderPath.h"

namespace logven::text {
namespace {

using Levels = std::vector<std::string>;

// "/" is never a second byte, and the root that keeps its separator is "/".
TEST(FolderPath, OneOrNoTrailingSeparator) {
  const struct {
    const char* name;
    std::string path, cut, add;
  } cases[] = {
      {"folder", "/tmp/logs", "/tmp/logs", "/tmp/logs/"},
      {"folder with separator", "/tmp/logs/", "/tmp/logs", "/tmp/logs/"},
      {"root", "/", "/", "/"},
      {"short folder", "/a/", "/a", "/a/"},
      {"empty", "", "", "/"},
      {"two separators", "/tmp//", "/tmp/", "/tmp//"},
      {"ends in 表", "/x/\x95\x5C", "/x/\x95\x5C", "/x/\x95\x5C/"},
      {"表 then separator", "/x/\x95\x5C/", "/x/\x95\x5C", "/x/\x95\x5C/"},
      {"lead byte then separator", "/x/\x95/", "/x/\x95", "/x/\x95/"},
      {"UTF-8 name", "/home/ログ/", "/home/ログ", "/home/ログ/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(YenCut(c.path), c.cut) << c.name;
    EXPECT_EQ(YenAdd(c.path), c.add) << c.name;
  }
}

TEST(FolderPath, LevelsFromTheRootDown) {
  const struct {
    std::string path;
    Levels folders, names;
  } cases[] = {
      {"/home/u/VuVIRU32/LOGVEN/",
       {"/", "/home", "/home/u", "/home/u/VuVIRU32", "/home/u/VuVIRU32/LOGVEN"},
       {"/", "home", "u", "VuVIRU32", "LOGVEN"}},
      // bytes after the last separator name no folder, but are the last name a browser lists
      {"/home/u", {"/", "/home"}, {"/", "home", "u"}},
      // no byte before a "/" is looked at: 表 ends in 0x5C, ぁ (UTF-8) in 0x81, 0x95 is a lead byte
      {"/tmp/ぁ/\x95\x5C/\x95/",
       {"/", "/tmp", "/tmp/ぁ", "/tmp/ぁ/\x95\x5C", "/tmp/ぁ/\x95\x5C/\x95"},
       {"/", "tmp", "ぁ", "\x95\x5C", "\x95"}},
      {"/", {"/"}, {"/"}},
      {"", {}, {}},
      {"a/b/", {"a/", "a/b"}, {"a/", "b"}},  // a relative path: its first level keeps its separator
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderLevels(c.path), c.folders) << c.path;
    EXPECT_EQ(LevelNames(c.path), c.names) << c.path;
  }
}

}  // namespace
}  // namespace logven::text
