/*
 * Opens, finds in, edits and saves Shift JIS files through NotepadWindow in a temporary directory,
 * and checks that a missing file, bytes unreadable as Shift JIS and a typed character with no
 * Shift JIS form are each refused without touching the file. The fixture sends each user message
 * into a list, so tests check both its text and that exactly one came; every test builds its own
 * window and directory.
 */
#include "NotepadWindow.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>

#include "temp_home.h"

using namespace logven::notepad;
using logven::testing::makeTempDir;
using logven::testing::readFile;
using logven::testing::writeFile;

namespace {

class NotepadWindowTest : public ::testing::Test {
protected:
    NotepadWindowTest() {
        window.setMessageSink([this](const QString& text) { messages << text; });
    }
    std::string dir = makeTempDir("notepadwin");
    NotepadWindow window;
    QStringList messages;
};

TEST_F(NotepadWindowTest, OpensFindsEditsAndSavesAShiftJisResultFile) {
    const std::string path = dir + "/LOGVEN$$.TXT";
    // "[START - 検索]" / "本文" / "[END - 検索]"
    writeFile(path, "[START - \x8C\x9F\x8D\xF5]\r\n\x96\x7B\x95\xB6\r\n[END - \x8C\x9F\x8D\xF5]\r\n");
    ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
    EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("[START - 検索]\n本文\n[END - 検索]\n"));
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("LOGVEN$$.TXT")));

    ASSERT_TRUE(window.findNext(QStringLiteral("検索"), {}));
    // "[START - " is nine characters, so the first 検索 starts at 9; each CRLF has become a single
    // newline in the editor.
    EXPECT_EQ(window.editor()->textCursor().selectionStart(), 9);
    ASSERT_TRUE(window.findNext(QStringLiteral("検索"), {}));
    // 13 characters for the first line with its newline, 3 for "本文\n" and 7 for "[END - " give 23.
    EXPECT_EQ(window.editor()->textCursor().selectionStart(), 23);
    EXPECT_EQ(window.editor()->textCursor().selectedText(), QStringLiteral("検索"));

    EXPECT_FALSE(window.findNext(QStringLiteral("ＢＭ"), {}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), QStringLiteral("「ＢＭ」が見つかりません。"));

    window.editor()->textCursor().insertText(QStringLiteral("結果"));  // replaces the selected match
    ASSERT_TRUE(window.save());
    // Save writes Shift JIS with CRLF line ends and clears the modified flag.
    EXPECT_EQ(readFile(path), "[START - \x8C\x9F\x8D\xF5]\r\n\x96\x7B\x95\xB6\r\n[END - \x8C\x8B\x89\xCA]\r\n");
    EXPECT_FALSE(window.editor()->document()->isModified());
}

TEST_F(NotepadWindowTest, AFileItCannotReadIsReportedAndNothingIsOpened) {
    EXPECT_FALSE(window.openFile(QString::fromStdString(dir + "/gone.TXT")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("gone.TXT")));
    EXPECT_TRUE(window.filePath().isEmpty());
}

TEST_F(NotepadWindowTest, AFileWithBytesOutsideShiftJisOpensReadOnlyAndIsNeverOverwritten) {
    const std::string path = dir + "/BIN.LOG";
    // The two bytes after "text " cannot be read as Shift JIS, which sends this small file to the
    // read-only display.
    const std::string bytes = "text \xFF\xFE more\r\n";
    writeFile(path, bytes);
    ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
    EXPECT_TRUE(window.isReadOnlyDocument());
    EXPECT_TRUE(window.isDisplayMode());
    EXPECT_EQ(window.readOnlyNote(), QStringLiteral("読み取り専用（シフトJISとして読めないバイトを含むため）"));
    EXPECT_FALSE(window.save());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("上書き保存できません")));
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(NotepadWindowTest, ATypedCharacterWithoutAShiftJisFormIsRefusedOnSave) {
    const std::string path = dir + "/A.TXT";
    writeFile(path, "abc\r\n");
    ASSERT_TRUE(window.openFile(QString::fromStdString(path)));
    // The snowman has no Shift JIS form: save fails with a message naming it, the file keeps its
    // bytes, and the edit stays modified.
    window.editor()->appendPlainText(QStringLiteral("☃"));
    EXPECT_FALSE(window.save());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("☃")));
    EXPECT_EQ(readFile(path), "abc\r\n");
    EXPECT_TRUE(window.editor()->document()->isModified());
}

}  // namespace
