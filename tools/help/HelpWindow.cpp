/*
 * Main window of the help viewer: tabs for the contents tree, keyword index and full-text search,
 * beside a QTextBrowser that shows one section at a time. setDocument rebuilds every derived piece
 * of state: the document with help-on-help appended, the keyword index, the tree items, the lists
 * and the history. Every page change goes through showSection, back or forward into display, which
 * keeps current_, the tree selection and the action states in step. Lists map their rows to
 * positions through keywordRows_, topicRows_ and searchRows_, which are refilled together with
 * their widgets. start picks the first page for a parsed command line.
 */
#include "HelpWindow.h"

#include "HelpOnHelp.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace logven::help {
namespace {

const QString kViewerName = QStringLiteral("ヘルプ");

}  // namespace

// buildPanes comes before buildMenus because the menus connect to page_ and the tabs; setDocument
// comes last because it uses both, and it fills the empty window with the help-on-help pages.
HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("HelpWindow"));
  QFont font = this->font();
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"), font.family()});
  setFont(font);
  buildPanes();
  buildMenus();
  setDocument(HelpDocument{});
  resize(860, 600);
}

void HelpWindow::buildPanes() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("Tabs"));

  contents_ = new QTreeWidget(tabs_);
  contents_->setObjectName(QStringLiteral("Contents"));
  contents_->setHeaderHidden(true);
  contents_->header()->setStretchLastSection(true);
  tabs_->addTab(contents_, QStringLiteral("目次(&C)"));
  connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    // The item's UserRole holds its section index; display blocks this signal while it selects, so
    // only the user's choice reaches here.
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index != current_) showSection(index);
  });

  auto* keywordTab = new QWidget(tabs_);
  auto* keywordLayout = new QVBoxLayout(keywordTab);
  auto* keywordLabel = new QLabel(QStringLiteral("探したい語の初めの数文字を入力してください(&W):"), keywordTab);
  keywordLabel->setWordWrap(true);
  keywordEdit_ = new QLineEdit(keywordTab);
  keywordEdit_->setObjectName(QStringLiteral("KeywordEdit"));
  keywordLabel->setBuddy(keywordEdit_);
  keywordList_ = new QListWidget(keywordTab);
  keywordList_->setObjectName(QStringLiteral("KeywordList"));
  auto* showButton = new QPushButton(QStringLiteral("表示(&D)"), keywordTab);
  auto* topicLabel = new QLabel(QStringLiteral("関連するトピック(&T):"), keywordTab);
  topicList_ = new QListWidget(keywordTab);
  topicList_->setObjectName(QStringLiteral("TopicList"));
  topicLabel->setBuddy(topicList_);
  keywordLayout->addWidget(keywordLabel);
  keywordLayout->addWidget(keywordEdit_);
  keywordLayout->addWidget(keywordList_, 3);
  keywordLayout->addWidget(showButton, 0, Qt::AlignRight);
  keywordLayout->addWidget(topicLabel);
  keywordLayout->addWidget(topicList_, 1);
  tabs_->addTab(keywordTab, QStringLiteral("キーワード(&K)"));
  connect(keywordEdit_, &QLineEdit::textChanged, this, &HelpWindow::refillKeywords);
  // Enter in the edit field, activating a list row and the button all choose the current keyword.
  connect(keywordEdit_, &QLineEdit::returnPressed, this, [this] { chooseKeyword(keywordList_->currentRow()); });
  connect(keywordList_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { chooseKeyword(keywordList_->row(item)); });
  connect(showButton, &QPushButton::clicked, this, [this] { chooseKeyword(keywordList_->currentRow()); });
  // Selecting a topic shows its page; chooseKeyword blocks this signal while it refills, so only
  // its final setCurrentRow shows a page.
  connect(topicList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(topicRows_.size())) showSection(topicRows_[row]);
  });

  auto* searchTab = new QWidget(tabs_);
  auto* searchLayout = new QVBoxLayout(searchTab);
  auto* searchLabel = new QLabel(
      QStringLiteral("本文から探す語を入力してください（空白で区切ると、すべてを含むページ）(&W):"), searchTab);
  searchLabel->setWordWrap(true);
  searchEdit_ = new QLineEdit(searchTab);
  searchEdit_->setObjectName(QStringLiteral("SearchEdit"));
  searchLabel->setBuddy(searchEdit_);
  auto* searchButton = new QPushButton(QStringLiteral("検索(&S)"), searchTab);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(searchEdit_, 1);
  searchRow->addWidget(searchButton);
  searchList_ = new QListWidget(searchTab);
  searchList_->setObjectName(QStringLiteral("SearchList"));
  searchLayout->addWidget(searchLabel);
  searchLayout->addLayout(searchRow);
  searchLayout->addWidget(searchList_, 1);
  tabs_->addTab(searchTab, QStringLiteral("検索(&S)"));
  connect(searchEdit_, &QLineEdit::returnPressed, this, &HelpWindow::runSearch);
  connect(searchButton, &QPushButton::clicked, this, &HelpWindow::runSearch);
  connect(searchList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0 || row >= static_cast<int>(searchRows_.size())) return;
    showSection(searchRows_[row]);
    const QStringList words =
        searchEdit_->text().split(QRegularExpression(QStringLiteral("[\\s\\x{3000}]+")), Qt::SkipEmptyParts);
    if (!words.isEmpty()) page_->find(words.front());
  });

  page_ = new QTextBrowser(this);
  page_->setObjectName(QStringLiteral("Page"));
  // The browser opens nothing itself; every click goes to followLink, so navigation stays inside
  // the document and its history.
  page_->setOpenLinks(false);
  connect(page_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(tabs_);
  splitter->addWidget(page_);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({290, 570});
  setCentralWidget(splitter);
}

void HelpWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  // A file opened here replaces the document and starts at its first page; when loading fails the
  // shown document stays.
  file->addAction(QStringLiteral("開く(&O)..."), this, [this] {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("ヘルプファイルを開く"), QString(),
                                     QStringLiteral("ヘルプファイル (*.HLP *.hlp *.html *.htm);;すべてのファイル (*)"));
    if (path.isEmpty()) return;
    const ParseResult loaded = loadHelpDocument(path);
    if (!loaded.ok()) {
      QMessageBox::warning(this, kViewerName, loaded.error);
      return;
    }
    setDocument(loaded.document);
    showSection(0);
  });
  file->addSeparator();
  file->addAction(QStringLiteral("終了(&X)"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
  edit->addAction(QStringLiteral("コピー(&C)"), QKeySequence::Copy, page_, &QTextBrowser::copy);
  edit->addAction(QStringLiteral("すべて選択(&A)"), QKeySequence::SelectAll, page_, &QTextBrowser::selectAll);

  QMenu* go = menuBar()->addMenu(QStringLiteral("移動(&G)"));
  go->addAction(QStringLiteral("目次(&C)"), this, [this] {
    tabs_->setCurrentIndex(0);
    contents_->setFocus();
  });
  go->addAction(QStringLiteral("キーワード(&K)"), this, [this] { showIndex(keywordEdit_->text()); });
  go->addAction(QStringLiteral("全文検索(&S)"), this, [this] { showSearch(searchEdit_->text()); });
  go->addSeparator();
  // Kept so that updateActions can enable them and the toolbar can share them.
  backAction_ =
      go->addAction(QStringLiteral("戻る(&B)"), QKeySequence(Qt::ALT | Qt::Key_Left), this, &HelpWindow::back);
  forwardAction_ =
      go->addAction(QStringLiteral("進む(&F)"), QKeySequence(Qt::ALT | Qt::Key_Right), this, &HelpWindow::forward);
  // showSection ignores indices out of range, so these do nothing at either end.
  previousAction_ = go->addAction(QStringLiteral("前のページ(&P)"), QKeySequence(Qt::CTRL | Qt::Key_PageUp), this,
                                  [this] { showSection(current_ - 1); });
  nextAction_ = go->addAction(QStringLiteral("次のページ(&N)"), QKeySequence(Qt::CTRL | Qt::Key_PageDown), this,
                              [this] { showSection(current_ + 1); });

  QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  // helpOnHelpPage_ is set in setDocument by withHelpOnHelp.
  helpMenu->addAction(QStringLiteral("ヘルプの使い方(&U)"), this, [this] { showSection(helpOnHelpPage_); });

  QToolBar* bar = addToolBar(QStringLiteral("移動"));
  bar->setMovable(false);
  bar->addAction(QStringLiteral("目次"), this, [this] { tabs_->setCurrentIndex(0); });
  bar->addAction(QStringLiteral("キーワード"), this, [this] { showIndex(keywordEdit_->text()); });
  bar->addAction(backAction_);
  bar->addAction(forwardAction_);
  bar->addAction(previousAction_);
  bar->addAction(nextAction_);
  backAction_->setIconText(QStringLiteral("戻る"));
  forwardAction_->setIconText(QStringLiteral("進む"));
  previousAction_->setIconText(QStringLiteral("<<"));
  nextAction_->setIconText(QStringLiteral(">>"));
}

void HelpWindow::setDocument(const HelpDocument& document) {
  // The help-on-help pages are always added, so document_ always has sections; history is cleared
  // because its indices belong to the old document, and current_ -1 means no page is shown yet.
  document_ = withHelpOnHelp(document, &helpOnHelpPage_);
  index_ = buildKeywordIndex(document_);
  current_ = -1;
  backStack_.clear();
  forwardStack_.clear();
  setWindowTitle(document_.title + QStringLiteral(" - ") + kViewerName);
  // Applies to the section HTML that display later passes to setHtml.
  page_->document()->setDefaultStyleSheet(document_.styleSheet);
  fillContents();
  // Keeps what the user typed and refills the list from the new index.
  refillKeywords(keywordEdit_->text());
  searchList_->clear();
  searchRows_.clear();
  updateActions();
}

void HelpWindow::fillContents() {
  contents_->clear();
  treeItems_.clear();
  // Headings nest by level; a heading deeper than the one before hangs under it.
  std::vector<std::pair<int, QTreeWidgetItem*>> parents;
  for (size_t i = 0; i < document_.sections.size(); ++i) {
    const HelpSection& section = document_.sections[i];
    while (!parents.empty() && parents.back().first >= section.level) parents.pop_back();
    auto* item = parents.empty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back().second);
    item->setText(0, section.title);
    item->setToolTip(0, section.title);
    item->setData(0, Qt::UserRole, static_cast<int>(i));
    parents.emplace_back(section.level, item);
    treeItems_.push_back(item);
  }
  // Shows the top headings' direct children only.
  contents_->expandToDepth(0);
}

void HelpWindow::refillKeywords(const QString& typed) {
  keywordList_->clear();
  keywordRows_ = matchKeywords(index_, typed);
  // keywordRows_ maps list rows to positions in index_.
  for (int row : keywordRows_) keywordList_->addItem(index_[row].keyword);
  // Selecting the first row lets Enter choose the best match without moving.
  if (!keywordRows_.empty()) keywordList_->setCurrentRow(0);
}

void HelpWindow::chooseKeyword(int row) {
  if (row < 0 || row >= static_cast<int>(keywordRows_.size())) return;
  const IndexEntry& entry = index_[keywordRows_[row]];
  topicRows_ = entry.sections;
  // Blocked so clearing and refilling the list never shows a page through topicRows_ midway; only
  // the final setCurrentRow does.
  topicList_->blockSignals(true);
  topicList_->clear();
  for (int s : topicRows_) topicList_->addItem(document_.sections[s].title);
  topicList_->blockSignals(false);
  if (!topicRows_.empty()) topicList_->setCurrentRow(0);  // shows the first page
}

void HelpWindow::runSearch() {
  searchRows_ = searchSections(document_, searchEdit_->text());
  searchList_->blockSignals(true);
  searchList_->clear();
  for (int s : searchRows_) searchList_->addItem(document_.sections[s].title);
  searchList_->blockSignals(false);
  statusBar()->showMessage(searchRows_.empty() ? QStringLiteral("見つかりませんでした。")
                                               : QStringLiteral("%1 ページ見つかりました。").arg(searchRows_.size()));
  if (!searchRows_.empty()) searchList_->setCurrentRow(0);
}

void HelpWindow::followLink(const QUrl& url) {
  // Only links within the document, "#anchor" with no path, are followed.
  if (url.isRelative() && url.path().isEmpty()) {
    const int target = document_.sectionForAnchor(url.fragment());
    if (target >= 0) {
      showSection(target);
      // When the anchor lies inside the section rather than naming it, the page scrolls to it
      // after setHtml.
      if (document_.sections[target].id != url.fragment()) page_->scrollToAnchor(url.fragment());
      return;
    }
  }
  // Links out of the document are not followed: the help shows its own pages only.
  statusBar()->showMessage(QStringLiteral("このリンク先はヘルプの中にありません：%1").arg(url.toString()), 5000);
}

void HelpWindow::showSection(int index) {
  // Showing the page already shown adds nothing to history.
  if (index < 0 || index >= static_cast<int>(document_.sections.size()) || index == current_) return;
  // Any new navigation drops the forward history, as in a web browser.
  if (current_ >= 0) backStack_.push_back(current_);
  forwardStack_.clear();
  display(index);
}

void HelpWindow::back() {
  if (backStack_.empty()) return;
  // backStack_ is only filled while a page is shown, so current_ is a real section here.
  forwardStack_.push_back(current_);
  const int target = backStack_.back();
  backStack_.pop_back();
  display(target);
}

void HelpWindow::forward() {
  if (forwardStack_.empty()) return;
  backStack_.push_back(current_);
  const int target = forwardStack_.back();
  forwardStack_.pop_back();
  display(target);
}

// display leaves the history alone; its callers maintain it.
void HelpWindow::display(int index) {
  current_ = index;
  const HelpSection& section = document_.sections[index];
  page_->setHtml(section.html);
  QTreeWidgetItem* item = treeItems_[index];
  // Blocked so selecting the item does not call showSection again and push history.
  contents_->blockSignals(true);
  contents_->setCurrentItem(item);
  contents_->blockSignals(false);
  contents_->scrollToItem(item);
  updateActions();
}

void HelpWindow::updateActions() {
  // Guards calls made before buildMenus has created the actions.
  if (!backAction_) return;
  backAction_->setEnabled(!backStack_.empty());
  forwardAction_->setEnabled(!forwardStack_.empty());
  previousAction_->setEnabled(current_ > 0);
  nextAction_->setEnabled(current_ >= 0 && current_ + 1 < static_cast<int>(document_.sections.size()));
}

void HelpWindow::showIndex(const QString& typed) {
  tabs_->setCurrentIndex(1);
  keywordEdit_->setText(typed);
  // setText emits textChanged only when the text changes.
  refillKeywords(typed);  // also when the text did not change
  keywordEdit_->setFocus();
}

void HelpWindow::showSearch(const QString& query) {
  tabs_->setCurrentIndex(2);
  searchEdit_->setText(query);
  // A blank query only switches to the tab.
  if (!query.trimmed().isEmpty()) runSearch();
  searchEdit_->setFocus();
}

void HelpWindow::start(const HelpArgs& args) {
  switch (args.page) {
    case StartPage::Contents:
      // Page 0 is the document's first section, or the first help-on-help page when the window has
      // no document.
      showSection(0);
      break;
    case StartPage::Index:
      showSection(0);
      showIndex(args.keyword);
      // With a keyword given, its best match is chosen at once, which shows that entry's first
      // topic.
      if (!args.keyword.isEmpty()) chooseKeyword(0);
      break;
    case StartPage::HelpOnHelp:
      showSection(helpOnHelpPage_);
      break;
    case StartPage::Topic: {
      // The topic is looked up as a section id first, then as an anchor inside a section; when
      // neither matches, the first page is shown.
      const int target = document_.sectionForAnchor(args.topic);
      showSection(target >= 0 ? target : 0);
      if (target < 0)
        statusBar()->showMessage(QStringLiteral("トピック「%1」が見つかりません。").arg(args.topic), 5000);
      break;
    }
  }
}

}  // namespace logven::help
