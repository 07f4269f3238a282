/*
 * Checks that errno values and Qt's failed-file texts both come out as the program's Japanese
 * messages. Bracketed builds the expected form: the Japanese phrase, then the system's strerror
 * text in full-width parentheses. FailedText provokes a real failure on a QFile and passes its
 * errorString through platform::systemErrorText. In every case the result is compared with
 * engine::SystemErrorText, so the errno path and the Qt-string path must agree.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <cerrno>
#include <cstring>

#include "TempHome.h"
#include "Unprivileged.h"
#include "engine/SystemErrorText.h"
#include "platform/SystemErrorText.h"

namespace logven {
namespace {

std::string Bracketed(const char* japanese, int error) {
  return std::string(japanese) + "（" + std::strerror(error) + "）";
}

TEST(SystemErrorText, TheErrorsUsersMeetAreSaidInJapaneseWithTheSystemsTextAfter) {
  const struct {
    int error;
    const char* japanese;
  } cases[] = {
      {ENOSPC, "ディスクに空きがありません"},
      {EROFS, "読み取り専用のディスクです"},
      {EACCES, "アクセスする権限がありません"},
      {EPERM, "アクセスする権限がありません"},
      {ENOENT, "ファイルまたはフォルダーが見つかりません"},
      {EISDIR, "ファイルではなくフォルダーです"},
      {ENOTDIR, "フォルダーではありません"},
      {EMFILE, "開いているファイルが多すぎます"},
      {ENFILE, "開いているファイルが多すぎます"},
      {EINVAL, "指定が正しくありません"},
  };
  for (const auto& c : cases) {
    // For each listed errno, the engine's errno form and the platform's form must give the same
    // bracketed text; EACCES and EPERM share one phrase, as do EMFILE and ENFILE.
    EXPECT_EQ(engine::SystemErrorText(c.error), Bracketed(c.japanese, c.error)) << c.error;
    EXPECT_EQ(platform::systemErrorText(c.error).toStdString(), Bracketed(c.japanese, c.error)) << c.error;
  }
  // A rare error keeps the system's text alone.
  EXPECT_EQ(engine::SystemErrorText(EXDEV), std::strerror(EXDEV));
}

std::string FailedText(QFile& file, QIODevice::OpenMode mode) {
  // The operation counts as failed when open fails, or, for writing, when the one-byte write or
  // its flush fails; /dev/full accepts the open for writing and fails only when data is flushed.
  EXPECT_FALSE(file.open(mode) && (mode == QIODevice::ReadOnly || (file.write("x") == 1 && file.flush())));
  return platform::systemErrorText(file.errorString()).toStdString();
}

// Qt's texts of failed file operations, whatever their language, come out as the program says them.
TEST(SystemErrorText, QtsTextsOfFailedFileOperationsAreKnown) {
  const std::string dir = testing::makeTempDir("errors");
  auto check = [&] {
    QFile missing(QString::fromStdString(dir + "/missing.txt"));
    EXPECT_EQ(FailedText(missing, QIODevice::ReadOnly), engine::SystemErrorText(ENOENT));
    QFile folder(QString::fromStdString(dir));
    EXPECT_EQ(FailedText(folder, QIODevice::ReadOnly), engine::SystemErrorText(EISDIR));
    QFile full(QStringLiteral("/dev/full"));
    EXPECT_EQ(FailedText(full, QIODevice::WriteOnly), engine::SystemErrorText(ENOSPC));
  };
  // check runs twice, first with Qt's untranslated texts and then with qtbase_ja installed, so the
  // strings of both languages must be recognised.
  check();
  // The window programs load Qt's Japanese texts, which replace some of the system's.
  QTranslator japanese;
  ASSERT_TRUE(japanese.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  QCoreApplication::installTranslator(&japanese);
  check();
  // The translator is removed again so that tests run later see Qt's untranslated texts.
  QCoreApplication::removeTranslator(&japanese);

  // A text that is not recognised is passed through unchanged.
  EXPECT_EQ(platform::systemErrorText(QStringLiteral("Commit failed")), QStringLiteral("Commit failed"));
}

TEST(SystemErrorText, QtsTextForNoPermissionIsKnown) {
  if (testing::RanAsUnprivilegedUser()) return;  // root writes into read-only folders
  const std::string locked = testing::makeTempDir("locked");
  // Mode 0555 takes write permission off the folder, so creating new.txt inside it fails with
  // EACCES; the mode is set back to 0755 afterwards.
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  QFile denied(QString::fromStdString(locked + "/new.txt"));
  EXPECT_EQ(FailedText(denied, QIODevice::WriteOnly), engine::SystemErrorText(EACCES));
  ::chmod(locked.c_str(), 0755);
}

}  // namespace
}  // namespace logven
