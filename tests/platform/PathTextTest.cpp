#include <gtest/gtest.h>

#include "platform/PathText.h"

namespace logven::platform {
namespace {

// Every path's bytes come back from its text form, whatever they are.
TEST(PathText, TextFormGivesEveryPathsBytesBack) {
  const std::string cases[] = {
      "/home/user/ログ/nifty.log",         // UTF-8
      "/logs/\x95\x5c\x8e\xa6.LOG",        // Shift-JIS 表示: 0x5C is its second byte
      "/a/\xff\xfe\x80",                   // bytes of no text at all
      "/a/\xc0\xaf",                       // an overlong "/": not UTF-8
      "/a/\xed\xa0\x80",                   // a surrogate in UTF-8: not UTF-8
      "/a/\xf0\x9f\x93\x81 \xe8\xa1\xa8",  // four-byte UTF-8 and 表
      "",
  };
  for (const std::string& bytes : cases) {
    EXPECT_EQ(pathFromText(pathAsText(bytes)), bytes) << bytes;
    EXPECT_EQ(isUtf8(bytes), QString::fromUtf8(bytes.data(), bytes.size()).toUtf8().toStdString() == bytes) << bytes;
  }
  // A UTF-8 path's text form is the plain text.
  EXPECT_EQ(pathAsText(std::string("/home/user/ログ")), QStringLiteral("/home/user/ログ"));
  EXPECT_EQ(pathFromText(QStringLiteral("/home/user/ログ")), "/home/user/ログ");
}

TEST(PathText, ReadableFormReadsEachNameAsUtf8OrShiftJis) {
  EXPECT_EQ(readablePath("/home/user/ログ/\x95\x5c\x8e\xa6.LOG"), QStringLiteral("/home/user/ログ/表示.LOG"));
  EXPECT_EQ(readablePath("/home/\xe8\xa1\xa8"), QStringLiteral("/home/表"));
  // Neither: the bytes that are no text show as U+FFFD, the rest as it is.
  EXPECT_EQ(readablePath("/a/x\xff"), QStringLiteral("/a/x") + QChar(0xFFFD));
  EXPECT_EQ(readablePathText(pathAsText(std::string("/logs/\x95\x5c"))), QStringLiteral("/logs/表"));
  // A Shift-JIS name with a UTF-8 ending: each part as what it is.
  EXPECT_EQ(readablePath("/logs/\x95\x5c\x8e\xa6フォルダー"), QStringLiteral("/logs/表示フォルダー"));
}

}  // namespace
}  // namespace logven::platform
