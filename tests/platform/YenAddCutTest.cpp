/*
 * Checks YenCut, which drops one trailing separator, and YenAdd, which appends one when it is
 * missing, for both the backslash and the host's slash. With a backslash, byte 0x5C counts as a
 * separator only when it is not the second byte of a Shift-JIS character, which is found by
 * walking lead bytes from the start. A root keeps its separator under both functions, and an empty
 * path gains just the separator from YenAdd.
 */
#include <gtest/gtest.h>

#include "platform/YeNADDCUT.h"

namespace logven {
namespace {

// cut is the expected YenCut result and add the expected YenAdd result for path.
struct PathCase {
  const char* name;
  std::string path;
  std::string cut;
  std::string add;
};

// With "\" the Shift-JIS second-byte rule decides; 表 is 0x95 0x5C, 亜 is 0x88 0x9F.
const PathCase kBackslash[] = {
    {"folder", "C:\\TEMP", "C:\\TEMP", "C:\\TEMP\\"},
    {"folder with separator", "C:\\TEMP\\", "C:\\TEMP", "C:\\TEMP\\"},
    {"drive root", "C:\\", "C:\\", "C:\\"},
    {"empty", "", "", "\\"},
    {"ends in 表", "C:\\\x95\x5C", "C:\\\x95\x5C", "C:\\\x95\x5C\\"},
    {"表 then separator", "C:\\\x95\x5C\\", "C:\\\x95\x5C", "C:\\\x95\x5C\\"},
    {"亜 then separator", "C:\\\x88\x9F\\", "C:\\\x88\x9F", "C:\\\x88\x9F\\"},
    {"two separators", "C:\\TEMP\\\\", "C:\\TEMP\\", "C:\\TEMP\\\\"},
    {"lead bytes from the start", "\x88\x9F\x95\x5C", "\x88\x9F\x95\x5C", "\x88\x9F\x95\x5C\\"},
    {"0xFC is a lead byte", "AB\xFC\x5C", "AB\xFC\x5C", "AB\xFC\x5C\\"},
    {"0xFD is not", "AB\xFD\x5C", "AB\xFD", "AB\xFD\x5C"},
};

TEST(YenAddCut, BackslashRules) {
  for (const auto& c : kBackslash) {
    // "two separators" loses only one; 0xFC counts as a lead byte, so the 0x5C after it belongs to
    // the character, while after 0xFD the 0x5C is a real separator and is cut.
    EXPECT_EQ(YenCut(c.path, '\\'), c.cut) << c.name;
    EXPECT_EQ(YenAdd(c.path, '\\'), c.add) << c.name;
  }
}

// On this host "/" is never a second byte, and the root that keeps its separator is "/".
const PathCase kSlash[] = {
    {"folder", "/tmp/logs", "/tmp/logs", "/tmp/logs/"},
    {"folder with separator", "/tmp/logs/", "/tmp/logs", "/tmp/logs/"},
    {"root", "/", "/", "/"},
    {"short folder", "/a/", "/a", "/a/"},
    {"empty", "", "", "/"},
    {"ends in 表", "/x/\x95\x5C", "/x/\x95\x5C", "/x/\x95\x5C/"},
    {"表 then separator", "/x/\x95\x5C/", "/x/\x95\x5C", "/x/\x95\x5C/"},
    {"lead byte then separator", "/x/\x95/", "/x/\x95", "/x/\x95/"},
    {"UTF-8 name", "/home/ログ/", "/home/ログ", "/home/ログ/"},
};

TEST(YenAddCut, HostSeparator) {
  for (const auto& c : kSlash) {
    // The one-argument forms use "/", which is never a Shift-JIS second byte, so a trailing lead
    // byte such as 0x95 before "/" does not hide the separator.
    EXPECT_EQ(YenCut(c.path), c.cut) << c.name;
    EXPECT_EQ(YenAdd(c.path), c.add) << c.name;
  }
}

}  // namespace
}  // namespace logven
