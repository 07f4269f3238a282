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
#include "LineFilter.h"
#include "LogCopy.h"
#include "NumberedEditor.h"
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

class DisplayServer;
class FilterPane;
class FindDialog;
class LineFilter;
class MatchMarks;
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

  // Loads a file (path: the text form of its bytes, PathNames.h), showing the hints' keywords and starting at their
  // offset; on failure the user is told why and the window keeps what it had.
  bool openFile(const QString& path, const platform::ViewerHints& hints = {});
  bool save();
  bool saveAs();
  // Reads the file again (asks first when edits would be lost).
  bool reload();
  // Selects the next match of `needle` from the cursor; tells the user when there is none. In the
  // text display the find runs in the background: true means it started (see findRunning()).
  bool findNext(const QString& needle, const FindOptions& options);
  bool findRunning() const;
  // The find box, shown (with the selection as its text when it is short).
  FindDialog* showFindDialog();
  void stopFind();
  // Line number from 1; false when there is no such line (or, in the display, not yet counted).
  bool goToLine(qint64 line);
  // What a later start for the same file asks (DisplayInstance.h): come to the front and show the
  // post at its offset with its words.
  void takeOver(const platform::ViewerHints& hints);
  // The list of the lines that hold the words (typed in the list's box, else the search's, else
  // the last find's), under the text, with marks beside the scroll bar.
  void showFilter(bool on);
  FilterPane* filterPane() const { return filterPane_; }
  bool filterDone() const;
  // Follows the end of the file as it grows (a log being captured).
  void follow(bool on);
  // Looks whether the file on disk is still the one shown; offers a reload when not.
  void checkDisk();
  // Whether the Shift-JIS copy of a log (LogCopy.h) is still being written; the display shows what
  // it has so far.
  bool copying() const { return copier_ != nullptr; }

  NumberedEditor* editor() const { return editor_; }
  QAction* lineNumbersAction() const { return lineNumbersAction_; }
  LargeTextView* display() const { return display_; }
  bool isDisplayMode() const;
  QString filePath() const { return path_; }
  TextFormat format() const { return format_; }
  bool isReadOnlyDocument() const { return readOnly_; }
  QString readOnlyNote() const;
  QString positionNote() const;
  QWidget* changeBar() const { return changeBar_; }
  // The note under the text (empty when none shows).
  QString statusNote() const;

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
  // What every open does before and after it reads the file.
  void beginOpen(const QString& absolute, const platform::ViewerHints& hints, const FileIdentity& identity);
  void endOpen();
  bool openLogCopy(const QString& absolute, LogCopy log, const platform::ViewerHints& hints);
  bool openEditable(const QByteArray& bytes, const platform::ViewerHints& hints);
  void openDisplay(std::shared_ptr<FileSource> file, const TextFormat& format, const platform::ViewerHints& hints,
                   const QString& reason);
  void setMode(bool display);
  void findAgain(bool backward);
  void pollFind();
  // The file only grew at its end: the display takes the new bytes in; false when it changed otherwise.
  bool takeGrowth(const FileIdentity& now);
  // Shows what the log's copy has written since, goes to the post asked for once it is there, and
  // tells a failure when the copy ends.
  void pollCopy();
  QStringList filterWords() const;
  void runFilter();
  void pollFilter();
  void goToHit(const FilterHit& hit);
  // Puts the byte at `at` of the file first on the screen.
  void showOffset(qint64 at);
  // The editor's cursor on the character that holds byte `at` of the file's bytes.
  void putEditorCursorAt(const QByteArray& bytes, qint64 at);
  void tell(const QString& text, bool failure = true);
  // A passing note under the text, for ms milliseconds.
  void note(const QString& text, int ms);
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
  NumberedEditor* editor_;
  QAction* lineNumbersAction_ = nullptr;
  LargeTextView* display_;
  KeywordHighlighter* highlighter_;
  QLabel* positionLabel_;
  QLabel* progressLabel_;
  QLabel* formatLabel_;
  QLabel* readOnlyLabel_;
  QLabel* noteLabel_;
  QTimer* noteTimer_;
  QPushButton* stopButton_;
  QWidget* changeBar_;
  QLabel* changeText_;
  QPushButton* reloadButton_;
  FindDialog* findDialog_ = nullptr;
  QAction* saveAction_ = nullptr;
  QList<QAction*> editingActions_;  // undo, cut, paste: the editor only
  QFileSystemWatcher* watcher_;
  DisplayServer* server_;
  FilterPane* filterPane_;
  MatchMarks* marks_;
  QAction* filterAction_ = nullptr;
  QTimer* filterTimer_;
  std::unique_ptr<LineFilter> filter_;
  QTimer* diskTimer_;
  QTimer* findTimer_;
  QTimer* diskPoll_;
  QTimer* positionTimer_;
  QAction* followAction_ = nullptr;
  QString path_;
  // A log shown as the search reads it (LogCopy.h): the copy is file_, path_ the log.
  struct ShownLog {
    bool log = false;
    std::optional<std::int64_t> member;
    QString memberName;
  };
  ShownLog log_;
  std::unique_ptr<LogCopier> copier_;
  QTimer* copyTimer_;
  std::optional<std::int64_t> landAt_;  // a place the copy has not reached yet
  TextFormat format_;
  bool readOnly_ = false;
  QString readOnlyReason_;
  std::vector<std::string> keywords_;      // Shift-JIS, as the search had them
  FileIdentity identity_;                  // the file on disk as last read or written
  std::optional<FileIdentity> dismissed_;  // a state on disk the user chose to keep ignoring
  std::optional<FileIdentity> told_;       // the state the change bar tells of
  std::shared_ptr<FileSource> file_;       // the display's file
  std::unique_ptr<FileFinder> finder_;
  QString findNeedle_;
  QString lastNeedle_;
  FindOptions lastOptions_;
  MessageSink sink_;
  QuestionSink ask_;
};

}  // namespace logven::notepad
