// The help document and the read-me that travel with LOGVEN.
#include "HelpDocument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include "TempHome.h"

using namespace logven::help;

namespace {

// The macro is pasted next to a string literal, so the build must define LOGVEN_SOURCE_DIR as a
// quoted path.
const QString kSourceHelp = QStringLiteral(LOGVEN_SOURCE_DIR "/help/LOGVEN.HLP");
const QString kSourceReadMe = QStringLiteral(LOGVEN_SOURCE_DIR "/help/LOGVEN.TXT");

// A missing file and an empty file both give an empty array, so a non-empty assertion catches
// either.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(HelpFile, ParsesWithAnIdOnEveryHeadingAndEveryLinkLeadsSomewhere) {
  const ParseResult parsed = loadHelpDocument(kSourceHelp);
  ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
  const HelpDocument& doc = parsed.document;
  ASSERT_GT(doc.sections.size(), 10u);
  for (const HelpSection& s : doc.sections) {
    // Only generated ids start with section-, so this flags a heading with no id or with an id
    // already used. Every section must also carry keywords.
    EXPECT_FALSE(s.id.startsWith(QStringLiteral("section-"))) << s.title.toStdString() << ": no id or a taken one";
    EXPECT_FALSE(s.keywords.isEmpty()) << s.title.toStdString();
  }
  // Only double-quoted in-page links are checked. A bare href="#" fails as well, since an empty
  // anchor gives -1.
  static const QRegularExpression link(QStringLiteral("href=\"#([^\"]*)\""));
  for (const HelpSection& s : doc.sections) {
    auto it = link.globalMatch(s.html);
    while (it.hasNext()) {
      const QString anchor = it.next().captured(1);
      EXPECT_GE(doc.sectionForAnchor(anchor), 0) << "broken link #" << anchor.toStdString();
    }
  }
}

TEST(HelpFile, ExplainsEveryCommandOfTheMainWindow) {
  const ParseResult parsed = loadHelpDocument(kSourceHelp);
  ASSERT_TRUE(parsed.ok());
  QString all;
  // A newline between sections stops a caption from matching across two of them.
  for (const HelpSection& s : parsed.document.sections) all += s.plainText + u'\n';
  // Captions of the buttons, layouts, menus and the popup item, as the window shows them
  // (menu accelerators written as "(N)").
  const char* captions[] = {
      "ファイルの選択",
      "全選択",
      "上移動",
      "下移動",
      "削除",
      "3ｺ",
      "H",
      "off",
      "検索開始",
      "中断",
      "再表示",
      "NIFTY",
      "ＢＭ",
      "その他",
      "2Line",
      "NIFﾀｲﾄﾙ",
      "NIFﾂﾘｰ",
      "NIF子ﾂﾘｰ",
      "NIFﾀｲﾄﾙのみ",
      "何でもテキスト表示　（選択のみ）",
      "ﾌｧｲﾙ",
      "ファイル名のみ表示 (N)",
      "常に全ﾌｧｲﾙを選択するＯＮ",
      "終了 (X)",
      "ｵﾌﾟｼｮﾝ",
      "AND検索にする（初期値はＯＲ検索）",
      "検索区切りを「；」とする（初期値は「，」）",
      "大きいフォントにする",
      "バックカラーを標準色とするON (B)",
      "アイコンを、スタートアップにも、登録する (S)",
      "アイコンを、スタートアップから、削除する (S)",
      "アイコンを、デスクトップにも、登録する (D)",
      "アイコンを、デスクトップから、削除する (D)",
      "ﾍﾙﾌﾟ",
      "ヘルプ (H)",
      "キーワードで検索 (K)",
      "ヘルプの使い方 (U)",
      "バージョン番号を削除する (D)",
      "ミニヘルプＯＮ (M)",
      "バージョン情報 (V)",
      "[START - ",
      "[BREAK]",
      "[Error]",
      "[END - ",
      "LOGVEN$$.TXT",
      "/uninstall",
  };
  // This is a plain substring test, so a caption counts as explained wherever it appears, even
  // inside longer text.
  for (const char* caption : captions) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(caption))) << "not explained: " << caption;
  }
}

TEST(ReadMe, IsShiftJisWithCrLfAfterEveryLine) {
  const QByteArray bytes = bytesOf(kSourceReadMe);
  ASSERT_FALSE(bytes.isEmpty());
  // windows-31j is the Windows form of Shift-JIS. hasError, read after decoding all the bytes,
  // tells whether any sequence was invalid.
  QStringDecoder sjis("windows-31j");
  const QString text = sjis(bytes);
  EXPECT_FALSE(sjis.hasError());
  EXPECT_TRUE(text.contains(QStringLiteral("ログベン")));
  // The last line must end with CR LF too.
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  // Every LF needs a CR before it and every CR an LF after it. The bounds checks make a leading LF
  // or a trailing CR fail instead of reading outside the array.
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
    }
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
    }
  }
}

// The build-folder copies must exist, be non-empty and equal their sources byte for byte. A stale
// copy left after editing the source fails here.
TEST(BuildFolder, HoldsCopiesOfBothDocumentsBesideThePrograms) {
  for (const char* name : {"LOGVEN.HLP", "LOGVEN.TXT"}) {
    const QByteArray copy = bytesOf(QStringLiteral(LOGVEN_BIN_DIR "/") + QString::fromLatin1(name));
    const QByteArray source = bytesOf(QStringLiteral(LOGVEN_SOURCE_DIR "/help/") + QString::fromLatin1(name));
    ASSERT_FALSE(copy.isEmpty()) << name;
    EXPECT_EQ(copy, source) << name;
  }
}

}  // namespace
