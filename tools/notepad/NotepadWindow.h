#pragma once
// logven-notepad's window: one text file. Files up to kEditableLimit open in an editor that keeps
// their encoding and saves atomically; larger files, and files with bytes that are no character,
// open read-only in the text display, which shows any size at once. Find, go to line, keyword
// highlights, the post under the cursor and the notice of a change on disk work in both.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "FindText.h"
#include "TextFile.h"
#include "platform/ViewerOptions.h"

class QPlainTextEdit;
class QLabel;
class QAction;
class QStackedWidget;
class QPushButton;
class QFileSystemWatcher;
class QTimer;

namespace logven::notepad {

class FindDialog;
class FileFinder;
class KeywordHighlighter;
class LargeTextView;

class NotepadWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Files up to this size open for editing: the editor lays out the whole text before it shows
  // any, about a quarter of a second per megabyte, and the first screen must come within half a
  // second.
  static constexpr qint64 kEditableLimit = 1024 * 1024;

  explicit NotepadWindow(QWidget* parent = nullptr);
  ~NotepadWindow() override;

  // Loads a file, showing the hints' keywords and starting at their offset; on failure the user is
  // told why and the window keeps what it had.
  bool openFile(const QString& path, const platform::ViewerHints& hints = {});
  bool save();
  bool saveAs();
  // Reads the file again (asks first when edits would be lost).
  bool reload();
  // Selects the next match of `needle` from the cursor; tells the user when there is none. In the
  // text display the find runs in the background: true means it started (see findRunning()).
  bool findNext(const QString& needle, const FindOptions& options);
  bool findRunning() const;
  void stopFind();
  // Line number from 1; false when there is no such line (or, in the display, not yet counted).
  bool goToLine(qint64 line);
  // Looks whether the file on disk is still the one shown; offers a reload when not.
  void checkDisk();

  QPlainTextEdit* editor() const { return editor_; }
  LargeTextView* display() const { return display_; }
  bool isDisplayMode() const;
  QString filePath() const { return path_; }
  TextFormat format() const { return format_; }
  bool isReadOnlyDocument() const { return readOnly_; }
  QString readOnlyNote() const;
  QString positionNote() const;
  QWidget* changeBar() const { return changeBar_; }

  // Where messages for the user go: a message box by default (a warning box for failures);
  // tests record them instead.
  using MessageSink = std::function<void(const QString& text)>;
  void setMessageSink(MessageSink sink) { sink_ = std::move(sink); }
  // Answers to questions (yes/no); tests answer them instead of a box.
  using QuestionSink = std::function<bool(const QString& text)>;
  void setQuestionSink(QuestionSink sink) { ask_ = std::move(sink); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void buildMenus();
  void buildStatusBar();
  void buildChangeBar();
  bool openEditable(const QByteArray& bytes, const platform::ViewerHints& hints);
  void openDisplay(std::shared_ptr<FileSource> file, const TextFormat& format, const platform::ViewerHints& hints,
                   const QString& reason);
  void setMode(bool display);
  void showFindDialog();
  void findAgain(bool backward);
  void pollFind();
  void tell(const QString& text, bool failure = true);
  bool question(const QString& text);
  void updateTitle();
  void updatePosition();
  void updateProgress();
  bool maybeSave();
  bool saveTo(const QString& path, const TextFormat& format);
  bool copyFileTo(const QString& path);
  void watch();
  std::vector<std::string> keywordsInTextEncoding() const;

  QStackedWidget* stack_;
  QPlainTextEdit* editor_;
  LargeTextView* display_;
  KeywordHighlighter* highlighter_;
  QLabel* positionLabel_;
  QLabel* progressLabel_;
  QLabel* formatLabel_;
  QLabel* readOnlyLabel_;
  QPushButton* stopButton_;
  QWidget* changeBar_;
  QLabel* changeText_;
  QPushButton* reloadButton_;
  FindDialog* findDialog_ = nullptr;
  QAction* saveAction_ = nullptr;
  QList<QAction*> editingActions_;  // undo, cut, paste: the editor only
  QFileSystemWatcher* watcher_;
  QTimer* diskTimer_;
  QTimer* findTimer_;
  QString path_;
  TextFormat format_;
  bool readOnly_ = false;
  QString readOnlyReason_;
  std::vector<std::string> keywords_;  // Shift-JIS, as the search had them
  FileIdentity identity_;              // the file on disk as last read or written
  FileIdentity dismissed_;             // a change the user chose to keep ignoring
  std::shared_ptr<FileSource> file_;   // the display's file
  std::unique_ptr<FileFinder> finder_;
  QString findNeedle_;
  QString lastNeedle_;
  FindOptions lastOptions_;
  MessageSink sink_;
  QuestionSink ask_;
};

}  // namespace logven::notepad
