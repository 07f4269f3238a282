// A registered log opened in the display as the search reads it: an archive's file, and a log in
// another encoding, show their Shift-JIS text, read-only, at the post asked for; a log in Shift-JIS
// opens as any file; the temporary copy never stays behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <csignal>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>

#include "LargeTextView.h"
#include "NotepadWindow.h"
#include "TempHome.h"

using namespace logven::notepad;
using logven::testing::makeTempDir;
using logven::testing::readFile;
using logven::testing::writeFile;

namespace {

void Shell(const std::string& command) {
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class NotepadLogTest : public ::testing::Test {
 protected:
  NotepadLogTest() {
    window.setMessageSink([this](const QString& text) { messages << text; });
    writeFile(dir + "/S.LOG", sample);
    Shell("cd '" + dir + "' && iconv -f CP932 -t UTF-8 S.LOG > U8.LOG && iconv -f CP932 -t EUC-JP S.LOG > E.LOG");
    // Member names as Japanese ZIP tools wrote them: Shift-JIS bytes, no UTF-8 flag.
    writeFile(dir + "/zip.py",
              "import sys, zipfile\n"
              "class Raw(zipfile.ZipInfo):\n"
              "    def _encodeFilenameFlags(self):\n"
              "        return (self.raw, self.flag_bits & ~0x800)\n"
              "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
              "    for name, path in zip(sys.argv[2::2], sys.argv[3::2]):\n"
              "        i = Raw(name); i.raw = name.encode('cp932'); i.compress_type = zipfile.ZIP_DEFLATED\n"
              "        z.writestr(i, open(path, 'rb').read())\n");
  }

  // A ZIP of the files given as name, file, name, file, ...
  std::string Zip(const std::string& name, const std::string& members) {
    Shell("cd '" + dir + "' && python3 zip.py " + name + " " + members);
    return dir + "/" + name;
  }

  static logven::platform::ViewerHints LogAt(std::optional<std::int64_t> member, std::optional<std::int64_t> at) {
    logven::platform::ViewerHints hints({"\x83\x8D\x83O"}, at);  // ログ
    hints.log = true;
    hints.member = member;
    return hints;
  }

  // Turns the event loop until done() holds (a minute at most: a wait, not a measure of speed).
  template <typename Done>
  static bool Await(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000) QCoreApplication::processEvents();
    return done();
  }
  // Until the log's copy is written to its end.
  void Finish() {
    ASSERT_TRUE(Await([this] { return !window.copying(); }));
  }

  // The window's fields that show text (the window itself is not on the screen).
  QStringList StatusTexts() const {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
      if (!label->isHidden()) texts << label->text();
    return texts;
  }

  // Every byte the display shows.
  std::string Shown() const {
    const auto* text = window.display()->text();
    std::string bytes(static_cast<std::size_t>(text->size()), '\0');
    bytes.resize(text->read(0, bytes.data(), bytes.size()));
    return bytes;
  }

  // Temporary copies left in the temporary folder.
  static QStringList Leftovers() {
    return QDir(QDir::tempPath()).entryList({QStringLiteral("logven-log-*")}, QDir::Files | QDir::Hidden);
  }

  std::string dir = makeTempDir("notepadlog");
  const std::string sample = readFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/nifty.log");
  NotepadWindow window;
  QStringList messages;
};

TEST_F(NotepadLogTest, AnArchivesFileOrALogInAnotherEncodingShowsItsShiftJisTextReadOnlyAtThePost) {
  const std::string zip = Zip("A.ZIP", "F.LOG S.LOG ログ.LOG E.LOG U8.LOG U8.LOG");
  const auto at = static_cast<std::int64_t>(sample.find("00103/"));
  ASSERT_GT(at, 0);
  struct Case {
    std::string path;
    std::optional<std::int64_t> member;
    QString title, reason;
  };
  const Case cases[] = {
      {zip, 0, QStringLiteral("A.ZIP|F.LOG"), QStringLiteral("書庫の中のファイルは表示のみ")},
      {zip, 1, QStringLiteral("A.ZIP|ログ.LOG"), QStringLiteral("EUC-JP のログをシフトJISに変換")},
      {zip, 2, QStringLiteral("A.ZIP|U8.LOG"), QStringLiteral("UTF-8 のログをシフトJISに変換")},
      {dir + "/U8.LOG", std::nullopt, QStringLiteral("U8.LOG"), QStringLiteral("UTF-8 のログをシフトJISに変換")},
      {dir + "/E.LOG", std::nullopt, QStringLiteral("E.LOG"), QStringLiteral("EUC-JP のログをシフトJISに変換")},
  };
  for (const Case& c : cases) {
    const std::string before = readFile(c.path);
    ASSERT_TRUE(window.openFile(QString::fromStdString(c.path), LogAt(c.member, at)))
        << messages.join('\n').toStdString();
    Finish();
    EXPECT_TRUE(window.isDisplayMode()) << c.title.toStdString();
    EXPECT_TRUE(window.isReadOnlyDocument()) << c.title.toStdString();
    EXPECT_TRUE(window.readOnlyNote().contains(c.reason)) << window.readOnlyNote().toStdString();
    EXPECT_TRUE(window.windowTitle().startsWith(c.title + QStringLiteral("[*]"))) << window.windowTitle().toStdString();
    EXPECT_EQ(Shown(), sample) << c.title.toStdString();
    EXPECT_EQ(window.display()->cursorOffset(), at) << c.title.toStdString();
    EXPECT_TRUE(window.display()->rowText(at).startsWith(QStringLiteral("00103/01240 VEL00103")))
        << c.title.toStdString();
    EXPECT_TRUE(window.positionNote().endsWith(QStringLiteral("発言 00103"))) << window.positionNote().toStdString();
    // Nothing is ever written over the archive or the log.
    messages.clear();
    EXPECT_FALSE(window.save());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(readFile(c.path), before);
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(' ').toStdString();
    // Read again, it is the same text.
    ASSERT_TRUE(window.reload());
    Finish();
    EXPECT_EQ(Shown(), sample) << c.title.toStdString();
    EXPECT_TRUE(window.windowTitle().startsWith(c.title + QStringLiteral("[*]")));
  }

  // A log in Shift-JIS opens as any file: small enough, in the editor.
  ASSERT_TRUE(window.openFile(QString::fromStdString(dir + "/S.LOG"), LogAt(std::nullopt, at)));
  EXPECT_FALSE(window.isDisplayMode());
  EXPECT_FALSE(window.isReadOnlyDocument());
  EXPECT_TRUE(window.editor()->textCursor().block().text().startsWith(QStringLiteral("00103/")));
}

TEST_F(NotepadLogTest, AWholeArchiveShowsItsFilesOneAfterAnotherAndAFileThatFailsIsNamed) {
  const std::string zip = Zip("A.ZIP", "ログ.LOG E.LOG U8.LOG U8.LOG");
  ASSERT_TRUE(window.openFile(QString::fromStdString(zip), LogAt(std::nullopt, std::nullopt)));
  Finish();
  EXPECT_TRUE(window.isReadOnlyDocument());
  EXPECT_EQ(Shown(), "[A.ZIP|\x83\x8D\x83O.LOG]\r\n" + sample + "[A.ZIP|U8.LOG]\r\n" + sample);
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("A.ZIP[*]")));

  Shell("cd '" + dir + "' && zip -q -P secret X.ZIP S.LOG && echo 'not an archive' > J.ZIP");
  writeFile(dir + "/BAD.LOG", "abc\x80\x80\xFF\r\n");
  const std::string bad = Zip("B.ZIP", "S.LOG S.LOG BAD.LOG BAD.LOG");
  struct Case {
    std::string path;
    std::optional<std::int64_t> member;
    QString where, why;
  };
  const Case cases[] = {
      {dir + "/X.ZIP", 0, QString::fromStdString(dir + "/X.ZIP|S.LOG"),
       QStringLiteral("暗号化されているため読めません")},
      {bad, 2, QString::fromStdString(bad), QStringLiteral("書庫の中にそのファイルがありません")},
      {dir + "/J.ZIP", std::nullopt, QString::fromStdString(dir + "/J.ZIP"), QStringLiteral("書庫として読めません")},
  };
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_FALSE(window.openFile(QString::fromStdString(c.path), LogAt(c.member, std::nullopt))) << c.path;
    ASSERT_EQ(messages.size(), 1) << c.path;
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("ファイル「%1」を開けません。\n").arg(c.where)))
        << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(c.why)) << messages.front().toStdString();
    // The window keeps what it showed.
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("A.ZIP[*]")));
    EXPECT_TRUE(Leftovers().isEmpty()) << c.path;
  }

  // A file that fails after others were shown: they stay on the screen, and the failure is told.
  messages.clear();
  ASSERT_TRUE(window.openFile(QString::fromStdString(bad), LogAt(std::nullopt, std::nullopt)));
  Finish();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().startsWith(
      QStringLiteral("ファイル「%1|BAD.LOG」を開けません。\n").arg(QString::fromStdString(bad))))
      << messages.front().toStdString();
  EXPECT_TRUE(messages.front().contains(QStringLiteral("どの文字コードとしても読めません")));
  EXPECT_EQ(Shown(), "[B.ZIP|S.LOG]\r\n" + sample + "[B.ZIP|BAD.LOG]\r\n");
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("B.ZIP[*]")));
  EXPECT_TRUE(Leftovers().isEmpty());
}

// A large member comes through a pipe in two parts, the second only once the test lets it: the
// window shows the first part while the copy waits for the rest, goes to the post when the copy
// reaches it, and a window closed before the end stops the copy and leaves nothing behind.
TEST_F(NotepadLogTest, TheDisplayShowsAMembersTextAsTheCopyGrowsAndLandsAtThePostOnceReached) {
  std::signal(SIGPIPE, SIG_IGN);  // the pipe's reader goes away in the middle when the window closes
  std::string big;
  for (int i = 0; i < 4000; ++i) big += sample;
  writeFile(dir + "/BIG.LOG", big);
  Shell("cd '" + dir +
        "' && iconv -f CP932 -t UTF-8 BIG.LOG > BIG8.LOG && mv BIG8.LOG BIG.LOG && tar cf BIG.TAR BIG.LOG");
  const std::string tar = readFile(dir + "/BIG.TAR");
  const auto at = static_cast<std::int64_t>(big.rfind("00103/"));
  const std::size_t firstPart = std::size_t{1} << 20;
  ASSERT_GT(tar.size(), 3 * firstPart);
  ASSERT_GT(at, static_cast<std::int64_t>(2 * firstPart));

  // The archive, a pipe that a thread fills: the first part at once, the rest once let.
  struct Feed {
    std::promise<void> let;
    std::thread writer;
  };
  auto feed = [&](const std::string& path) {
    auto f = std::make_unique<Feed>();
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    f->writer = std::thread([path, &tar, firstPart, let = f->let.get_future()]() mutable {
      const int fd = ::open(path.c_str(), O_WRONLY);
      if (fd < 0) return;
      auto write = [fd](const char* p, std::size_t n) {
        for (ssize_t got = 0; n > 0; p += got, n -= static_cast<std::size_t>(got))
          if ((got = ::write(fd, p, n)) <= 0) return;
      };
      write(tar.data(), firstPart);
      let.wait();
      write(tar.data() + firstPart, tar.size() - firstPart);
      ::close(fd);
    });
    return f;
  };

  auto shown = feed(dir + "/A.TAR");
  ASSERT_TRUE(window.openFile(QString::fromStdString(dir + "/A.TAR"), LogAt(0, at)));
  ASSERT_TRUE(Await([this] { return window.display()->text()->size() > 0; }));
  // The first lines show while the copy waits for the rest; the post is not there yet.
  EXPECT_TRUE(window.copying());
  EXPECT_LT(window.display()->text()->size(), at);
  EXPECT_EQ(window.display()->cursorOffset(), 0);
  EXPECT_TRUE(window.display()->rowText(0).startsWith(QStringLiteral("＊＊＊")));
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("A.TAR|BIG.LOG[*]")))
      << window.windowTitle().toStdString();
  EXPECT_TRUE(StatusTexts().filter(QStringLiteral("ログを読み込んでいます…")).size() == 1)
      << StatusTexts().join('/').toStdString();
  EXPECT_TRUE(Leftovers().isEmpty());
  shown->let.set_value();
  Finish();
  shown->writer.join();
  EXPECT_TRUE(Shown() == big) << Shown().size() << " of " << big.size();
  EXPECT_EQ(window.display()->cursorOffset(), at);
  EXPECT_TRUE(window.display()->rowText(at).startsWith(QStringLiteral("00103/01240 VEL00103")));
  EXPECT_TRUE(StatusTexts().filter(QStringLiteral("ログを読み込んでいます…")).isEmpty());
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  // Closed in the middle: the copy ends without reading on, and no file stays.
  auto closed = feed(dir + "/B.TAR");
  ASSERT_TRUE(window.openFile(QString::fromStdString(dir + "/B.TAR"), LogAt(0, at)));
  ASSERT_TRUE(Await([this] { return window.display()->text()->size() > 0; }));
  window.close();
  closed->let.set_value();
  Finish();
  closed->writer.join();
  EXPECT_LT(Shown().size() + firstPart, big.size());
  EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(' ').toStdString();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

}  // namespace
