#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "TempHome.h"
#include "Unprivileged.h"
#include "engine/SystemErrorText.h"
#include "mainwin/ReadWatch.h"

using logven::engine::RegisteredEntry;
using logven::mainwin::ReadWatch;

namespace {

// Opens the entry through a fresh watch as a run would; gives the recorded error.
std::optional<int> openThroughWatch(const std::string& path, bool* opened = nullptr) {
  ReadWatch watch;
  const RegisteredEntry entry{path, true, {}};
  const auto source = watch.Opens()(entry);
  if (opened) *opened = source != nullptr;
  EXPECT_EQ(watch.LastOpened(), &entry);
  return watch.ErrorOf(entry);
}

}  // namespace

// A file that opens records nothing; one that does not records why, a folder as a folder.
TEST(ReadWatchTest, RecordsWhyAnEntryCouldNotBeOpened) {
  const std::string dir = logven::testing::makeTempDir("watch");
  logven::testing::writeFile(dir + "/ok.log", "text\r\n");
  bool opened = false;
  EXPECT_EQ(openThroughWatch(dir + "/ok.log", &opened), std::nullopt);
  EXPECT_TRUE(opened);
  EXPECT_EQ(openThroughWatch(dir + "/missing.log", &opened), ENOENT);
  EXPECT_FALSE(opened);
  EXPECT_EQ(openThroughWatch(dir, &opened), EISDIR);
  EXPECT_FALSE(opened);
}

TEST(ReadWatchTest, RecordsAFileWithoutReadPermission) {
  if (logven::testing::RanAsUnprivilegedUser()) return;  // permissions do not hold back root
  const std::string dir = logven::testing::makeTempDir("watch");
  const std::string locked = dir + "/locked.log";
  logven::testing::writeFile(locked, "text\r\n");
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  EXPECT_EQ(openThroughWatch(locked), EACCES);
}

// The message names the file as the user reads it and says why; the first recorded error stays.
TEST(ReadWatchTest, MessageNamesTheFileAndTheReason) {
  const std::string sjisFolder = "/logs/\x83\x8D\x83\x4F/a.log";  // ログ in Shift-JIS
  EXPECT_EQ(logven::mainwin::ReadStopMessage(sjisFolder, EACCES),
            QString::fromUtf8("/logs/ログ/a.log\nｴﾗｰ：このファイルを読めません。\n") +
                QString::fromStdString(logven::engine::SystemErrorText(EACCES)) +
                QString::fromUtf8("\n検索はこのファイルで中止しました。"));
  EXPECT_TRUE(logven::mainwin::ReadStopMessage("/a", std::nullopt).contains(QString::fromUtf8("長すぎる行")));
  EXPECT_TRUE(logven::mainwin::ReadStopMessage("/a", EIO).contains(QString::fromUtf8("読み書きでエラー")));

  ReadWatch watch;
  const RegisteredEntry entry{"/a", true, {}};
  watch.Failed(entry, EIO);
  watch.Failed(entry, 0);
  EXPECT_EQ(watch.ErrorOf(entry), EIO);
}
