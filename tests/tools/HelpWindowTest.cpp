/*
 * Drives HelpWindow through its public calls and through child widgets looked up by object name,
 * so renaming a widget breaks these tests. Every test starts from the same four-section document
 * set in the fixture. A test then either starts the window with arguments from parseHelpArgs or
 * calls showSearch. It checks the shown page through currentSection and the contents of the tree,
 * lists and edit box.
 */
#include "HelpWindow.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

using namespace logven::help;

namespace {

// The sections in order are 0 はじめに (h1), then 1 ファイル and 2 検索モード as h2s under it, then 3 ツリー (h1).
// AND検索 is a keyword of both 2 and 3. The name anchor inner sits in section 2, and the external
// link is there for the link test.
const QString kDoc = QStringLiteral(R"(<title>テスト</title>
<h1 id="top">はじめに</h1><p><a href="#andor">AND検索</a>と<a href="#inner">内側</a>と<a href="http://example.com/">外</a></p>
<h2 id="files" data-keywords="ファイルの選択">ファイル</h2><p>登録します。</p>
<h2 id="andor" data-keywords="AND検索;OR検索">検索モード</h2><p>AND と OR。<a name="inner">ここ</a></p>
<h1 id="tree" data-keywords="ツリー検索;AND検索">ツリー</h1><p>番号で探す。</p>)");

class HelpWindowTest : public ::testing::Test {
 protected:
  HelpWindowTest() {
    const ParseResult parsed = parseHelpDocument(kDoc);
    EXPECT_TRUE(parsed.ok());
    // Every test begins with the document already set. A failed parse is recorded but does not
    // stop the test.
    window.setDocument(parsed.document);
  }
  // When no widget has the name, a failure naming it is recorded and null is returned.
  template <typename T>
  T* child(const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  HelpWindow window;
};

TEST_F(HelpWindowTest, ContentsNestHeadingsAndEndWithThePagesOnUsingHelp) {
  window.start(parseHelpArgs({QStringLiteral("x.HLP")}));
  EXPECT_EQ(window.currentSection(), 0);
  auto* tree = child<QTreeWidget>("Contents");
  // The two h1 headings become top-level items and the h2s their children. The extra item after
  // them is the help-on-help page, which the window adds itself because the document has no such
  // heading.
  ASSERT_GE(tree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("はじめに"));
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("検索モード"));
  EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("ツリー"));
  EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("ヘルプの使い方"));
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("テスト")));

  tree->setCurrentItem(tree->topLevelItem(1));  // clicking a heading shows its page
  EXPECT_EQ(window.document().sections[window.currentSection()].id, QStringLiteral("tree"));
}

// History trace: start at 0, link to 2, back to 0, then inner opens 2 again; back and forward
// return to 2. The external link is ignored and leaves no history step.
TEST_F(HelpWindowTest, LinksBackAndForward) {
  window.start(parseHelpArgs({QStringLiteral("x.HLP")}));
  auto* page = child<QTextBrowser>("Page");
  emit page->anchorClicked(QUrl(QStringLiteral("#andor")));
  EXPECT_EQ(window.currentSection(), 2);
  emit page->anchorClicked(QUrl(QStringLiteral("http://example.com/")));  // not followed
  EXPECT_EQ(window.currentSection(), 2);
  window.back();
  EXPECT_EQ(window.currentSection(), 0);
  emit page->anchorClicked(QUrl(QStringLiteral("#inner")));  // an anchor inside the page of "andor"
  EXPECT_EQ(window.currentSection(), 2);
  window.back();
  window.forward();
  EXPECT_EQ(window.currentSection(), 2);
  EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("AND と OR")));
}

// --keyword=and fills the box and picks the index tab. The folded match leaves the one keyword
// AND検索, whose topics are sections 2 and 3 in document order. Picking the second topic shows
// section 3.
TEST_F(HelpWindowTest, KeywordSearchListsTheTopicsOfAKeyword) {
  window.start(parseHelpArgs({QStringLiteral("--keyword=and"), QStringLiteral("x.HLP")}));
  EXPECT_EQ(child<QTabWidget>("Tabs")->currentIndex(), 1);
  EXPECT_EQ(child<QLineEdit>("KeywordEdit")->text(), QStringLiteral("and"));
  auto* keywords = child<QListWidget>("KeywordList");
  ASSERT_EQ(keywords->count(), 1);
  EXPECT_EQ(keywords->item(0)->text(), QStringLiteral("AND検索"));
  auto* topics = child<QListWidget>("TopicList");
  ASSERT_EQ(topics->count(), 2);
  EXPECT_EQ(topics->item(0)->text(), QStringLiteral("検索モード"));
  EXPECT_EQ(topics->item(1)->text(), QStringLiteral("ツリー"));
  EXPECT_EQ(window.currentSection(), 2);  // the first topic is shown
  topics->setCurrentRow(1);
  EXPECT_EQ(window.currentSection(), 3);

  // Changing the text filters again at once. Half-width ﾂﾘｰ matches both the heading ツリー and the
  // keyword ツリー検索.
  child<QLineEdit>("KeywordEdit")->setText(QStringLiteral("ﾂﾘｰ"));
  ASSERT_EQ(keywords->count(), 2);  // the heading "ツリー" and the keyword "ツリー検索"
  EXPECT_EQ(keywords->item(0)->text(), QStringLiteral("ツリー"));
}

// showSearch needs no earlier start. It selects its first hit, section 1, at once.
TEST_F(HelpWindowTest, FullTextSearchAndHelpOnHelp) {
  window.showSearch(QStringLiteral("登録"));
  auto* hits = child<QListWidget>("SearchList");
  ASSERT_EQ(hits->count(), 1);
  EXPECT_EQ(hits->item(0)->text(), QStringLiteral("ファイル"));
  EXPECT_EQ(window.currentSection(), 1);

  // --help-on-help needs no file, and it shows the page the window appends to the contents.
  window.start(parseHelpArgs({QStringLiteral("--help-on-help")}));
  EXPECT_EQ(window.document().sections[window.currentSection()].title, QStringLiteral("ヘルプの使い方"));
}

}  // namespace
