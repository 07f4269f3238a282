#pragma once
// logven-help's window: contents, keyword index and full-text search on the left, the page on
// the right, with back and forward like a browser.
#include "HelpArgs.h"
#include "HelpDocument.h"

#include <QMainWindow>
#include <vector>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QAction;
class QUrl;

namespace logven::help {

class HelpWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Takes a parsed document (the pages on using help are added after it).
  void setDocument(const HelpDocument& document);
  // Opens what the command line asked for.
  void start(const HelpArgs& args);

  const HelpDocument& document() const { return document_; }
  int currentSection() const { return current_; }
  void showSection(int index);
  void back();
  void forward();
  void showIndex(const QString& typed);
  void showSearch(const QString& query);

 private:
  void buildMenus();
  void buildPanes();
  void fillContents();
  void refillKeywords(const QString& typed);
  void chooseKeyword(int row);
  void runSearch();
  void followLink(const QUrl& url);
  void display(int index);
  void updateActions();

  HelpDocument document_;
  std::vector<IndexEntry> index_;
  std::vector<int> keywordRows_;  // index_ positions shown in the keyword list
  std::vector<int> topicRows_;    // sections shown under the chosen keyword
  std::vector<int> searchRows_;   // sections found by the full-text search
  std::vector<QTreeWidgetItem*> treeItems_;
  int helpOnHelpPage_ = 0;
  int current_ = -1;
  std::vector<int> backStack_;
  std::vector<int> forwardStack_;

  QTabWidget* tabs_;
  QTreeWidget* contents_;
  QLineEdit* keywordEdit_;
  QListWidget* keywordList_;
  QListWidget* topicList_;
  QLineEdit* searchEdit_;
  QListWidget* searchList_;
  QTextBrowser* page_;
  QAction* backAction_ = nullptr;
  QAction* forwardAction_ = nullptr;
  QAction* previousAction_ = nullptr;
  QAction* nextAction_ = nullptr;
};

}  // namespace logven::help
