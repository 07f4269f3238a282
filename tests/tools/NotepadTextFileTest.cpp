/*
 * Tests decoding, format detection, encoding and saving of text files. decodeText picks an
 * encoding and a line ending from the bytes and returns text with "\n" line ends; encodeText and
 * encodeLines turn that text back into bytes, and saveTextFile writes it to disk. The table cases
 * check that decoding and then encoding gives back the same bytes. Other cases check when UTF-8 is
 * chosen, how a character that cannot be encoded is named with its line and column, and how
 * characters with a second code keep their bytes on lines that were not changed. The disk cases
 * check that a failed save keeps the old file, and that a good save keeps permissions and links.
 */
#include "TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "PathNames.h"
#include "TempHome.h"

using namespace logven::notepad;
using logven::testing::makeTempDir;
using logven::testing::readFile;
using logven::testing::writeFile;

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// "検索" in Shift-JIS and a half-width katakana "ｱ".
const std::string kKensakuSjis = "\x8C\x9F\x8D\xF5";
const std::string kHalfA = "\xB1";

// Holds the bytes, the text expected after decoding, and the expected encoding and line ending.
struct DecodeCase {
  const char* name;
  std::string bytes;
  QString text;
  TextFormat format;
};

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, DecodesAndEncodesBackToTheSameBytes) {
  const DecodeCase& c = GetParam();
  const QByteArray bytes = QByteArray::fromStdString(c.bytes);
  const DecodedText doc = decodeText(bytes);
  EXPECT_EQ(doc.text, c.text);
  EXPECT_EQ(doc.format.encoding, c.format.encoding);
  EXPECT_EQ(doc.format.lineEnding, c.format.lineEnding);
  // Every table case is well-formed, so none may be flagged lossy, and encoding must then give
  // back the exact input bytes.
  EXPECT_FALSE(doc.lossy);
  const EncodeResult back = encodeText(doc.text, doc.format);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.bytes, bytes);
}

// The empty and mark-only cases show the fallbacks. Text with no line end gets CrLf, and bytes
// with nothing beyond ASCII are read as Shift-JIS.
INSTANTIATE_TEST_SUITE_P(
    Files, DecodeTable,
    ::testing::Values(
        DecodeCase{"SjisCrLf",
                   kKensakuSjis + "\r\n" + kHalfA + "abc\r\n",
                   QStringLiteral("検索\nｱabc\n"),
                   {TextEncoding::ShiftJis, LineEnding::CrLf}},
        // 0x5C as the second byte of "ソ" is no line end and no separator
        DecodeCase{
            "SjisTrailBackslash", "\x83\x5C\\\n", QStringLiteral("ソ\\\n"), {TextEncoding::ShiftJis, LineEnding::Lf}},
        DecodeCase{"SjisLoneCr", "a\rb", QStringLiteral("a\nb"), {TextEncoding::ShiftJis, LineEnding::Cr}},
        DecodeCase{"NoLineEndDefaultsToCrLf",
                   kKensakuSjis,
                   QStringLiteral("検索"),
                   {TextEncoding::ShiftJis, LineEnding::CrLf}},
        DecodeCase{"Empty", "", QString(), {TextEncoding::ShiftJis, LineEnding::CrLf}},
        DecodeCase{"Utf8Bom",
                   "\xEF\xBB\xBF\xE6\xA4\x9C\xE7\xB4\xA2\r\n\xF0\x9F\x98\x80\r\n",
                   QStringLiteral("検索\n") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("\n"),
                   {TextEncoding::Utf8Bom, LineEnding::CrLf}},
        DecodeCase{"Utf8BomOnly", "\xEF\xBB\xBF", QString(), {TextEncoding::Utf8Bom, LineEnding::CrLf}},
        // Without a mark: UTF-8 when every byte beyond ASCII reads as UTF-8; saved without a mark again
        DecodeCase{"Utf8WithoutMark",
                   "\xE6\xA4\x9C\xE7\xB4\xA2 ok\n",
                   QStringLiteral("検索 ok\n"),
                   {TextEncoding::Utf8, LineEnding::Lf}}),
    [](const auto& param) { return std::string(param.param.name); });

// The first line end seen (CR LF) becomes the file's kind. LF and a lone CR are both read as "\n"
// and written back as CR LF.
TEST(DecodeText, MixedLineEndsKeepTheFirstKindAndBecomeUniformOnSave) {
  const DecodedText doc = decodeText(QByteArray("a\r\nb\nc\rd"));
  EXPECT_EQ(doc.text, QStringLiteral("a\nb\nc\nd"));
  EXPECT_EQ(doc.format.lineEnding, LineEnding::CrLf);
  EXPECT_FALSE(doc.lossy);  // only the line ends change, no character
  EXPECT_EQ(encodeText(doc.text, doc.format).bytes, QByteArray("a\r\nb\r\nc\r\nd"));
}

// The second argument says whether the bytes are the whole file. With false, a UTF-8 sequence cut
// at the end is still accepted; with true, the same cut rules UTF-8 out.
TEST(DetectFormat, TheHeadOfALargeFileMayEndInsideACharacter) {
  // "検索" in UTF-8 cut after its fourth byte, and the same cut in Shift-JIS.
  EXPECT_EQ(detectFormat(QByteArray("\xE6\xA4\x9C\xE7", 4), false).encoding, TextEncoding::Utf8);
  EXPECT_EQ(detectFormat(QByteArray("\xE6\xA4\x9C\xE7", 4), true).encoding, TextEncoding::ShiftJis);
  // 0x8C cannot start a UTF-8 sequence, so this head falls to Shift-JIS even though its last
  // character is cut.
  EXPECT_EQ(detectFormat(QByteArray("abc \x8C\x9F\x8D", 7), false).encoding, TextEncoding::ShiftJis);
  EXPECT_EQ(detectFormat(QByteArray("plain ascii\r\n"), false).encoding, TextEncoding::ShiftJis);
}

// Surrogates, overlong forms and code points past U+10FFFF reject UTF-8 even when the text is
// complete. A cut head is accepted only if its bytes could still begin a valid character, and
// "\xED\xA0" can only begin a surrogate.
TEST(DetectFormat, OnlyWellFormedUtf8IsTakenForUtf8) {
  const std::string kensaku = "\xE6\xA4\x9C\xE7\xB4\xA2";  // 検索
  const struct {
    const char* what;
    std::string bytes;
    bool complete;
    TextEncoding encoding;
  } cases[] = {
      {"well-formed", kensaku, true, TextEncoding::Utf8},
      {"a surrogate (CESU-8)", kensaku + "\xED\xA0\x80", true, TextEncoding::ShiftJis},
      {"an overlong slash", kensaku + "\xE0\x80\xAF", true, TextEncoding::ShiftJis},
      {"past U+10FFFF", kensaku + "\xF4\x90\x80\x80", true, TextEncoding::ShiftJis},
      {"a head cut inside a character", kensaku + "\xE6\xA4", false, TextEncoding::Utf8},
      {"a head cut inside a surrogate", kensaku + "\xED\xA0", false, TextEncoding::ShiftJis},
  };
  for (const auto& c : cases)
    EXPECT_EQ(detectFormat(QByteArray::fromStdString(c.bytes), c.complete).encoding, c.encoding) << c.what;
}

// Each of these byte runs must set lossy, since decoding could not keep it as a character.
TEST(DecodeText, BytesThatAreNoCharacterMarkTheTextLossy) {
  const std::pair<const char*, std::string> cases[] = {
      {"invalid second byte", "ok \x82\x20 end"},
      {"lone first byte at the end", "ok \x82"},
      {"undefined single byte", "ok \xFF"},
      {"broken UTF-8 after a mark", "\xEF\xBB\xBF\xE6\xA4"},
  };
  for (const auto& [what, bytes] : cases) {
    EXPECT_TRUE(decodeText(QByteArray::fromStdString(bytes)).lossy) << what;
  }
}

// The refusal names the first character it cannot encode and returns no bytes at all, not a
// partial encoding.
TEST(EncodeText, RefusesACharacterShiftJisCannotHoldAndNamesIt) {
  const EncodeResult result = encodeText(QStringLiteral("雪だるま☃です"), {TextEncoding::ShiftJis, LineEnding::CrLf});
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.badCharacter, QStringLiteral("☃"));
  EXPECT_TRUE(result.bytes.isEmpty());
  // The same text is fine in UTF-8.
  EXPECT_TRUE(encodeText(QStringLiteral("雪だるま☃です"), {TextEncoding::Utf8Bom, LineEnding::CrLf}).ok());
}

// 髙 as the NEC-selected IBM extension (0xEEE0) and ≒ as the NEC duplicate (0x8790): code page 932
// reads them, and writes 0xFBFC and 0x81E0 for them.
const std::string kTakaNec = "\xEE\xE0";
const std::string kNearlyNec = "\x87\x90";

TEST(DecodeText, CharactersWithASecondCodeDecodeAndKeepTheirBytesWhereTheUserChangedNothing) {
  const std::string bytes = "a" + kTakaNec + "b\r\nplain\r\n" + kNearlyNec + "x" + kNearlyNec + "\r\n";
  const DecodedText doc = decodeText(QByteArray::fromStdString(bytes));
  EXPECT_FALSE(doc.lossy);
  EXPECT_EQ(doc.text, QStringLiteral("a髙b\nplain\n≒x≒\n"));
  ASSERT_EQ(doc.kept.size(), 2u);
  EXPECT_EQ(doc.kept[0].line, 0);
  EXPECT_EQ(doc.kept[1].line, 2);

  // Each line's text is paired with the kept record for its index, or with null when that line has
  // none.
  auto write = [&doc](const QStringList& texts) {
    std::vector<LineToWrite> lines;
    for (int i = 0; i < texts.size(); ++i) {
      const KeptLine* kept = nullptr;
      for (const KeptLine& k : doc.kept)
        if (k.line == i) kept = &k;
      lines.push_back({texts[i], kept});
    }
    return encodeLines(lines, doc.format).bytes.toStdString();
  };
  // Unchanged: byte for byte.
  EXPECT_EQ(write(doc.text.split(u'\n')), bytes);
  // Edited between the two ≒ and at the first line's end: the untouched ones keep their bytes; a
  // typed one gets the encoding's.
  EXPECT_EQ(
      write({QStringLiteral("a髙b!"), QStringLiteral("plain"), QStringLiteral("≒yz≒"), QStringLiteral("≒"), QString()}),
      "a" + kTakaNec + "b!\r\nplain\r\n" + kNearlyNec + "yz" + kNearlyNec + "\r\n\x81\xE0\r\n");
}

TEST(EncodeText, ARefusalNamesTheCharacterItsLineAndItsColumn) {
  const EncodeResult result =
      encodeText(QStringLiteral("first\n漢字\tab☃\n"), {TextEncoding::ShiftJis, LineEnding::CrLf});
  ASSERT_FALSE(result.ok());
  // The line number counts from 1, and the column counts display cells, not characters.
  EXPECT_EQ(result.line, 2);
  EXPECT_EQ(result.column, 11);  // 漢字 four columns, the tab to 8, "ab" two more
  // refusalText builds the message from the line, the column, the character and the encoding's
  // name, and adds a second line asking the user to remove or replace that character.
  EXPECT_EQ(refusalText(result, {TextEncoding::ShiftJis, LineEnding::CrLf}),
            QStringLiteral("2 行目 11 列目の「☃」はシフトJISで表せない文字のため、保存できません。\n"
                           "この文字を削除するか、別の文字に置き換えてください。"));
}

// Each test gets its own folder; the file name contains "$$".
class TextFileOnDisk : public ::testing::Test {
 protected:
  std::string dir = makeTempDir("notepad");
  std::string path = dir + "/LOGVEN$$.TXT";

  struct Loaded {
    DecodedText document;
    QString error;  // the window's message when the file cannot be opened
    bool ok() const { return error.isEmpty(); }
  };
  // What the window reads and shows for a path: the file's bytes decoded, or the message it tells.
  static Loaded load(const QString& file) {
    Loaded loaded;
    std::string bytes;
    const OpenFailure failure = readRegularFile(pathBytes(file), bytes);
    if (failure.kind != OpenFailure::None) {
      loaded.error = openFailureText(shownPath(file), failure);
    } else {
      loaded.document = decodeText(QByteArray::fromStdString(bytes));
    }
    return loaded;
  }
};

TEST_F(TextFileOnDisk, LoadEditSaveRoundTripInShiftJis) {
  writeFile(path, kKensakuSjis + "\r\n[END]\r\n");
  const Loaded loaded = load(q(path));
  ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
  const QString edited = loaded.document.text + QStringLiteral("追記\n");
  ASSERT_EQ(saveTextFile(q(path), edited, loaded.document.format), QString());
  // The appended text ends in "\n", so it is written with the file's CR LF.
  EXPECT_EQ(readFile(path), kKensakuSjis + "\r\n[END]\r\n" + "\x92\xC7\x8B\x4C\r\n");
}

TEST_F(TextFileOnDisk, LoadSaveRoundTripKeepsTheUtf8Mark) {
  const std::string bytes = "\xEF\xBB\xBF\xE6\xA4\x9C\xE7\xB4\xA2\n";
  writeFile(path, bytes);
  const Loaded loaded = load(q(path));
  ASSERT_TRUE(loaded.ok());
  ASSERT_EQ(saveTextFile(q(path), loaded.document.text, loaded.document.format), QString());
  EXPECT_EQ(readFile(path), bytes);
}

TEST_F(TextFileOnDisk, UnreadablePathsGiveAJapaneseMessageNamingThem) {
  const std::string missing = dir + "/nothing here.TXT";
  // A missing file's message must name the path and say the file was not found.
  Loaded r = load(q(missing));
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.error.contains(q(missing)));
  EXPECT_TRUE(r.error.contains(QStringLiteral("見つかりません")));

  // Opening the folder itself must give a message that mentions a folder.
  r = load(q(dir));
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.error.contains(QStringLiteral("フォルダー")));
}

TEST_F(TextFileOnDisk, FailedSaveLeavesTheOldFileWhole) {
  writeFile(path, "old\r\n");
  // The refusal comes before anything is written, so the old content stays. The returned error
  // names the character.
  const QString error = saveTextFile(q(path), QStringLiteral("new ☃\n"), {TextEncoding::ShiftJis, LineEnding::CrLf});
  EXPECT_TRUE(error.contains(QStringLiteral("☃")));
  EXPECT_EQ(readFile(path), "old\r\n");

  const std::string nowhere = dir + "/no such folder/A.TXT";
  // A save into a folder that does not exist returns an error and creates no file.
  EXPECT_FALSE(saveTextFile(q(nowhere), QStringLiteral("x"), {}).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(q(nowhere)));
}

TEST_F(TextFileOnDisk, SaveReplacesAtomicallyKeepingPermissionsAndLeavesNoTemporaryFile) {
  namespace fs = std::filesystem;
  writeFile(path, "old\r\n");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto permsBefore = fs::status(path).permissions();
  // The default-built format writes "\n" as CR LF, as the next line shows.
  ASSERT_EQ(saveTextFile(q(path), QStringLiteral("new\n"), {}), QString());
  EXPECT_EQ(readFile(path), "new\r\n");
  EXPECT_EQ(fs::status(path).permissions(), permsBefore);
  // Only the saved file remains in the folder, hidden files included, so no temporary file is left
  // behind.
  EXPECT_EQ(QDir(q(dir)).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(TextFileOnDisk, SavingThroughALinkWritesTheLinkedFileAndKeepsTheLink) {
  namespace fs = std::filesystem;
  const std::string target = dir + "/real.TXT";
  writeFile(target, "old\r\n");
  fs::create_symlink(target, path);
  ASSERT_EQ(saveTextFile(q(path), QStringLiteral("new\n"), {}), QString());
  // The link stays a link, and the new bytes land in the file it points to.
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(readFile(target), "new\r\n");
}

}  // namespace
