// The display opens a file by its path's bytes, refuses at once what is no regular file, tells of a
// file that went away, and gives system errors in Japanese first.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <cstdio>

#include "HelpDocument.h"
#include "NotepadWindow.h"
#include "TempHome.h"
#include "platform/PathText.h"

using namespace logven::notepad;
using logven::platform::pathAsText;
using logven::testing::makeTempDir;
using logven::testing::readFile;
using logven::testing::writeFile;

namespace {

class NotepadPathTest : public ::testing::Test {
 protected:
  NotepadPathTest() {
    // Every message the window would show goes into `messages`, so a test can count them (the
    // refusal tests expect exactly one) and compare their text.
    window.setMessageSink([this](const QString& text) { messages << text; });
  }
  // Each test builds its own fixture, so each one gets a fresh folder and a fresh window.
  std::string dir = makeTempDir("notepadpath");
  NotepadWindow window;
  QStringList messages;
};

// "ログ" in Shift-JIS: a folder and a file name as a Windows machine wrote them.
const std::string kLogSjis = "\x83\x8D\x83\x4F";

// The path goes in through pathAsText, so the window must map the text back to the same bytes both
// to read and to save. The title starts with the name as Shift-JIS reads it, and the save changes
// the same file on disk.
TEST_F(NotepadPathTest, AFileWhosePathIsNotUtf8OpensAndSavesUnderItsOwnName) {
  const std::string folder = dir + "/" + kLogSjis;
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  const std::string path = folder + "/" + kLogSjis + ".log";
  writeFile(path, "abc\r\n");
  ASSERT_TRUE(window.openFile(pathAsText(path))) << messages.join(u'\n').toStdString();
  // The file's CR LF shows as a single "\n" in the editor.
  EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("abc\n"));
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("ログ.log")));
  QTextCursor end(window.editor()->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QStringLiteral("def"));
  ASSERT_TRUE(window.save()) << messages.join(u'\n').toStdString();
  // The old line gets its CR LF back, and "def" is written with no line end because the editor
  // text does not end with one.
  EXPECT_EQ(readFile(path), "abc\r\ndef");
}

// The help loader must also turn the text path back into its bytes. The document has one heading,
// and the test expects exactly one section from it.
TEST_F(NotepadPathTest, TheHelpViewerReadsADocumentWhosePathIsNotUtf8) {
  const std::string path = dir + "/" + kLogSjis + ".HLP";
  writeFile(path, "<html><body><h1 id=\"a\" data-keywords=\"k\">Title</h1><p>x</p></body></html>");
  const logven::help::ParseResult loaded = logven::help::loadHelpDocument(pathAsText(path));
  ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
  EXPECT_EQ(loaded.document.sections.size(), 1u);
}

TEST_F(NotepadPathTest, ANamedPipeIsRefusedAtOnceInJapanese) {
  const std::string fifo = dir + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening it for reading would wait for a writer that never comes: the test would hang.
  EXPECT_FALSE(window.openFile(QString::fromStdString(fifo)));
  // The refusal gives one message, which names the pipe's path inside the corner brackets of the
  // text below.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.front(),
            QStringLiteral("「%1」は通常のファイルではない（名前付きパイプやデバイスなど）ため、開けません。")
                .arg(QString::fromStdString(fifo)));
  // The help loader must refuse the pipe as well, and not block on it.
  EXPECT_FALSE(logven::help::loadHelpDocument(QString::fromStdString(fifo)).ok());
}

// The order matters: open, show, delete, check; the bar appears and the editor keeps the old text.
// Clicking "Keep" dismisses it, and a second check with the file still gone keeps the bar hidden.
TEST_F(NotepadPathTest, AFileRemovedWhileShownIsToldOfAndKeptQuietOnceDismissed) {
  const std::string path = dir + "/A.TXT";
  writeFile(path, "abc\r\n");
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  // A child widget only reports isVisible once its window has been shown, so the change bar needs
  // this call.
  window.show();
  ASSERT_EQ(std::remove(path.c_str()), 0);
  window.checkDisk();
  ASSERT_TRUE(window.changeBar()->isVisible());
  EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("abc\n"));
  window.changeBar()->findChild<QPushButton*>(QStringLiteral("Keep"))->click();
  window.checkDisk();
  EXPECT_FALSE(window.changeBar()->isVisible());
  // Back again with other content: a new state, told again.
  writeFile(path, "other\r\n");
  window.checkDisk();
  EXPECT_TRUE(window.changeBar()->isVisible());
}

TEST_F(NotepadPathTest, ASystemErrorIsGivenInJapaneseFirst) {
  const std::string path = dir + "/A.TXT";
  writeFile(path, "abc\r\n");
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  // The whole test folder is renamed away, so the save target's folder no longer exists. The
  // renamed ".gone" folder is left behind.
  ASSERT_EQ(std::rename(dir.c_str(), (dir + ".gone").c_str()), 0);  // the folder goes
  EXPECT_FALSE(window.save());
  ASSERT_EQ(messages.size(), 1);
  // The message must hold, after a line break, the Japanese not-found text followed by a
  // full-width opening parenthesis.
  EXPECT_TRUE(messages.front().contains(QStringLiteral("\nファイルまたはフォルダーが見つかりません（")))
      << messages.front().toStdString();
}

}  // namespace

namespace {

// Characters that have a second code must not force read-only or display mode. The bytes read stay
// as they were, and a newly typed ≒ is written with the encoding's own code, "\x81\xE0".
TEST_F(NotepadPathTest, AFileWithSecondCodesOpensEditableAndSavesWhatWasNotChangedByteForByte) {
  const std::string path = dir + "/NEC.TXT";
  // 髙 (NEC-selected IBM extension), 﨑 (0xED95), ≒ and Ⅰ (NEC duplicates).
  const std::string bytes = "\xEE\xE0\xED\x95 \x87\x90\xFA\x4A\r\nabc\r\n";
  writeFile(path, bytes);
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  EXPECT_FALSE(window.isReadOnlyDocument());
  EXPECT_FALSE(window.isDisplayMode());
  EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("髙﨑 ≒Ⅰ\nabc\n"));
  QTextCursor end(window.editor()->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QStringLiteral("≒"));
  ASSERT_TRUE(window.save()) << messages.join(u'\n').toStdString();
  // The editor text was "髙﨑 ≒Ⅰ\nabc\n" plus the typed "≒", so the new last line is written with no
  // line end.
  EXPECT_EQ(readFile(path), bytes + "\x81\xE0");
}

TEST_F(NotepadPathTest, ARefusedSaveSaysWhichCharacterAndWhere) {
  const std::string path = dir + "/A.TXT";
  writeFile(path, "abc\r\n");
  ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
  QTextCursor end(window.editor()->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QStringLiteral("漢☃"));
  EXPECT_FALSE(window.save());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().startsWith(QStringLiteral("2 行目 3 列目の「☃」は"))) << messages.front().toStdString();
  EXPECT_EQ(readFile(path), "abc\r\n");
}

}  // namespace
