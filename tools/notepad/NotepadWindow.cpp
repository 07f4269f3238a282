/*
 * Main window for viewing and editing Shift-JIS and UTF-8 text. Small files that decode without
 * loss go to an editable NumberedEditor; larger or undecodable files, and converted log copies, go
 * to a read-only LargeTextView, and a QStackedWidget switches between the two. openFile chooses
 * the route, beginOpen clears the previous file's state, and endOpen watches the new file and
 * registers it with the DisplayServer. Background work is polled by timers: copyTimer_ for the log
 * copier, findTimer_ for FileFinder, filterTimer_ for LineFilter, and diskTimer_ and diskPoll_ for
 * changes on disk, judged by comparing FileIdentity values. Messages pass through tell and
 * question, which hand over to sink_ and ask_ when those are set.
 */
#include "NotepadWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "CellGrid.h"
#include "DisplayInstance.h"
#include "FileFinder.h"
#include "FilterPane.h"
#include "FindDialog.h"
#include "KeywordHighlighter.h"
#include "LargeTextView.h"
#include "LogCopy.h"
#include "NumberedEditor.h"
#include "PathNames.h"
#include "PostNumber.h"
#include "platform/PathText.h"
#include "platform/SystemErrorText.h"
#include "shiftjis/ShiftJisQString.h"
#include "shiftjis/ShiftJisText.h"

namespace logven::notepad {
namespace {

const QString kAppName = QStringLiteral("メモ帳");
// Large files are judged by their first 64 KiB only, for format and line ending.
constexpr qint64 kHeadBytes = 64 * 1024;
// Each neighbouring line handed to niftyMessageNumber is cut to 256 characters.
constexpr int kPostLineHead = 256;

// 5 MiB gives "5.0 MB", 15.4 MiB gives "15 MB", and 1536 MiB gives "1.5 GB". One decimal place
// appears only below 10 MB and in the GB form.
QString sizeText(qint64 bytes) {
  const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
  if (mib >= 1024.0) return QStringLiteral("%1 GB").arg(mib / 1024.0, 0, 'f', 1);
  return QStringLiteral("%1 MB").arg(mib, 0, 'f', mib < 10 ? 1 : 0);
}

// Every encoding other than ShiftJis is named UTF-8.
QString encodingName(TextEncoding encoding) {
  return encoding == TextEncoding::ShiftJis ? QStringLiteral("シフトJIS") : QStringLiteral("UTF-8");
}

// A log that could not be read, or not to its end (LogCopy.h): where and why in UTF-8.
QString logFailureText(const std::string& where, const std::string& why) {
  return QStringLiteral("ファイル「%1」を開けません。\n%2").arg(QString::fromUtf8(where), QString::fromUtf8(why));
}

// Search keywords arrive as Shift-JIS bytes; the editor, the highlighter and the filter use them
// decoded.
QString sjisToText(const std::string& bytes) {
  return shiftjis::DecodeShiftJis(bytes);
}

// A name the file dialog chose, in the text form of its bytes.
QString chosenPath(const QString& chosen) {
  // QFile::encodeName turns the dialog's name back into the local bytes; pathAsText gives this
  // program's text form of those bytes.
  return platform::pathAsText(QFile::encodeName(chosen));
}

QString dialogPath(const QString& path) {
  // The reverse of chosenPath: text form to bytes, then to the QString that Qt's file APIs expect.
  return QFile::decodeName(QByteArray::fromStdString(pathBytes(path)));
}

// A line as it was read, with bytes of its own (TextFile.h), kept with its block through the edits.
struct KeptLineData : QTextBlockUserData {
  explicit KeptLineData(KeptLine kept) : line(std::move(kept)) {}
  KeptLine line;
};

}  // namespace

NotepadWindow::NotepadWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("NotepadWindow"));
  editor_ = new NumberedEditor(this);
  editor_->setObjectName(QStringLiteral("Editor"));
  editor_->setFont(textFont());
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The tab stop comes from the same CellGrid measure of the font that the display uses, so
  // columns line up the same in both views.
  editor_->setTabStopDistance(CellGrid(textFont()).tabStop());
  highlighter_ = new KeywordHighlighter(editor_->document(), textFont());
  display_ = new LargeTextView(this);
  display_->setFont(textFont());

  // The stack holds the editor and the display; setMode picks which one is current.
  stack_ = new QStackedWidget(this);
  stack_->addWidget(editor_);
  stack_->addWidget(display_);
  buildChangeBar();
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(changeBar_);
  // The text with the marks of the listed lines beside it, and the list under it.
  auto* textRow = new QWidget(central);
  auto* row = new QHBoxLayout(textRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(stack_, 1);
  marks_ = new MatchMarks(textRow);
  marks_->hide();
  row->addWidget(marks_);
  filterPane_ = new FilterPane(central);
  filterPane_->hide();
  auto* split = new QSplitter(Qt::Vertical, central);
  split->addWidget(textRow);
  split->addWidget(filterPane_);
  // The text gets three parts of the height to the list's one; neither can be dragged shut.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  split->setChildrenCollapsible(false);
  column->addWidget(split, 1);
  connect(filterPane_, &FilterPane::lineChosen, this, &NotepadWindow::goToHit);
  // Every change of the words runs the whole filter again from the start.
  connect(filterPane_, &FilterPane::wordsChanged, this, [this] { runFilter(); });
  filterTimer_ = new QTimer(this);
  filterTimer_->setInterval(100);
  connect(filterTimer_, &QTimer::timeout, this, &NotepadWindow::pollFilter);
  // Notes get a line of their own under the text, as wide as the window, so that none is cut or
  // drawn over by the status bar's fields.
  noteLabel_ = new QLabel(central);
  noteLabel_->setObjectName(QStringLiteral("Note"));
  noteLabel_->setWordWrap(true);
  noteLabel_->setContentsMargins(6, 2, 6, 2);
  noteLabel_->hide();
  column->addWidget(noteLabel_);
  noteTimer_ = new QTimer(this);
  noteTimer_->setSingleShot(true);
  // Hides the note when the timer runs out; each note() restarts the timer with its own duration.
  connect(noteTimer_, &QTimer::timeout, noteLabel_, [this] {
    noteLabel_->clear();
    noteLabel_->hide();
  });
  setCentralWidget(central);

  buildStatusBar();
  buildMenus();

  watcher_ = new QFileSystemWatcher(this);
  diskTimer_ = new QTimer(this);
  diskTimer_->setSingleShot(true);
  diskTimer_->setInterval(300);  // a search writes a temporary file, then renames it over
  connect(diskTimer_, &QTimer::timeout, this, &NotepadWindow::checkDisk);
  // Each notification restarts the single-shot timer, so a burst of events (write, then rename)
  // leads to a single checkDisk 300 ms after the last one.
  connect(watcher_, &QFileSystemWatcher::fileChanged, diskTimer_, qOverload<>(&QTimer::start));
  connect(watcher_, &QFileSystemWatcher::directoryChanged, diskTimer_, qOverload<>(&QTimer::start));
  // The watcher misses what it cannot watch (a name that is not UTF-8, some network folders): a
  // look every second catches it all the same.
  diskPoll_ = new QTimer(this);
  diskPoll_->setInterval(1000);
  connect(diskPoll_, &QTimer::timeout, this, &NotepadWindow::checkDisk);
  // Runs for the window's whole life; checkDisk returns at once while there is no path.
  diskPoll_->start();
  copyTimer_ = new QTimer(this);
  copyTimer_->setInterval(100);
  connect(copyTimer_, &QTimer::timeout, this, &NotepadWindow::pollCopy);
  findTimer_ = new QTimer(this);
  findTimer_->setInterval(30);
  connect(findTimer_, &QTimer::timeout, this, &NotepadWindow::pollFind);

  // Drives the [*] mark in the title that updateTitle sets.
  connect(editor_->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, &NotepadWindow::updatePosition);
  // Keys held down move the cursor faster than anyone reads the place: it is told at most every 40 ms.
  positionTimer_ = new QTimer(this);
  positionTimer_->setSingleShot(true);
  positionTimer_->setInterval(40);
  connect(positionTimer_, &QTimer::timeout, this, &NotepadWindow::updatePosition);
  connect(display_, &LargeTextView::cursorMoved, this, [this] {
    if (!positionTimer_->isActive()) positionTimer_->start();
  });
  // As line counting goes on, both the percentage and the cursor's line number can change.
  connect(display_, &LargeTextView::indexProgressed, this, [this] {
    updateProgress();
    updatePosition();
  });
  // Typing into the display only beeps and shows the read-only reason for five seconds.
  connect(display_, &LargeTextView::editAttempted, this, [this] {
    QApplication::beep();
    note(readOnlyNote() + QStringLiteral("　書き換えはできません。"), 5000);
  });
  connect(display_, &LargeTextView::pendingLineMissing, this,
          [this] { tell(QStringLiteral("行番号が行の総数を超えています。"), false); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Esc stops a running find from anywhere in the window; with no find it does nothing.
  connect(escape, &QShortcut::activated, this, [this] {
    if (finder_) finder_->stop();
  });
  // The window starts in editor mode, untitled, with nothing watched.
  setMode(false);
  updateTitle();
  updatePosition();
  resize(800, 560);
  // Later starts come back through the server, which hands takeOver the hints they carry.
  server_ = new DisplayServer([this](const platform::ViewerHints& hints) { takeOver(hints); }, this);
}

NotepadWindow::~NotepadWindow() = default;

// Permanent widgets are laid out in the order they are added: progress, stop, position, read-only,
// format.
void NotepadWindow::buildStatusBar() {
  progressLabel_ = new QLabel(this);
  stopButton_ = new QPushButton(QStringLiteral("中止"), this);
  stopButton_->setObjectName(QStringLiteral("StopFind"));
  // No focus, so clicking Stop leaves the keyboard focus on the text.
  stopButton_->setFocusPolicy(Qt::NoFocus);
  stopButton_->hide();
  connect(stopButton_, &QPushButton::clicked, this, [this] {
    if (finder_) finder_->stop();
  });
  positionLabel_ = new QLabel(this);
  readOnlyLabel_ = new QLabel(this);
  formatLabel_ = new QLabel(this);
  statusBar()->addPermanentWidget(progressLabel_);
  statusBar()->addPermanentWidget(stopButton_);
  statusBar()->addPermanentWidget(positionLabel_);
  statusBar()->addPermanentWidget(readOnlyLabel_);
  statusBar()->addPermanentWidget(formatLabel_);
}

void NotepadWindow::buildChangeBar() {
  changeBar_ = new QWidget(this);
  changeBar_->setObjectName(QStringLiteral("ChangeBar"));
  changeBar_->setAutoFillBackground(true);
  QPalette palette = changeBar_->palette();
  // Pale yellow, to set the bar apart from the text.
  palette.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC2));
  changeBar_->setPalette(palette);
  changeText_ = new QLabel(changeBar_);
  changeText_->setWordWrap(true);
  reloadButton_ = new QPushButton(QStringLiteral("再読み込み(&R)"), changeBar_);
  reloadButton_->setObjectName(QStringLiteral("Reload"));
  auto* keep = new QPushButton(QStringLiteral("このまま表示(&K)"), changeBar_);
  keep->setObjectName(QStringLiteral("Keep"));
  auto* row = new QHBoxLayout(changeBar_);
  row->setContentsMargins(8, 4, 8, 4);
  row->addWidget(changeText_, 1);
  row->addWidget(reloadButton_);
  row->addWidget(keep);
  connect(reloadButton_, &QPushButton::clicked, this, [this] { reload(); });
  // "Keep" remembers the file's present identity, so checkDisk stays quiet until the file changes
  // again.
  connect(keep, &QPushButton::clicked, this, [this] {
    dismissed_ = engine::IdentityOf(pathBytes(path_));  // missing or not, this state is not told again
    changeBar_->hide();
  });
  changeBar_->hide();
}

void NotepadWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  QAction* open = file->addAction(QStringLiteral("開く(&O)..."), this, [this] {
    // A false from maybeSave means the user cancelled, so nothing is opened.
    if (!maybeSave()) return;
    // The dialog starts in the current file's folder, or in Qt's default one when the window is
    // untitled.
    const QString dir = path_.isEmpty() ? QString() : dialogPath(folderText(path_));
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("開く"), dir,
        QStringLiteral("テキスト文書 (*.TXT *.txt *.LOG *.log *.DOC *.doc);;すべてのファイル (*)"));
    if (!chosen.isEmpty()) openFile(chosenPath(chosen));
  });
  open->setShortcut(QKeySequence::Open);
  saveAction_ = file->addAction(QStringLiteral("上書き保存(&S)"), this, [this] { save(); });
  saveAction_->setShortcut(QKeySequence::Save);
  file->addAction(QStringLiteral("名前を付けて保存(&A)..."), this, [this] { saveAs(); });
  QAction* again = file->addAction(QStringLiteral("再読み込み(&R)"), this, [this] { reload(); });
  again->setShortcut(QKeySequence(Qt::Key_F5));
  file->addSeparator();
  file->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
  QAction* undo = edit->addAction(QStringLiteral("元に戻す(&U)"), editor_, &QPlainTextEdit::undo);
  undo->setShortcut(QKeySequence::Undo);
  edit->addSeparator();
  QAction* cut = edit->addAction(QStringLiteral("切り取り(&T)"), editor_, &QPlainTextEdit::cut);
  cut->setShortcut(QKeySequence::Cut);
  edit->addAction(QStringLiteral("コピー(&C)"), this,
                  [this] {
                    // The display can refuse to copy; it then returns the reason, and that reason
                    // is shown.
                    if (!isDisplayMode()) return editor_->copy();
                    const QString refusal = display_->copy();
                    if (!refusal.isEmpty()) tell(refusal, false);
                  })
      ->setShortcut(QKeySequence::Copy);
  QAction* paste = edit->addAction(QStringLiteral("貼り付け(&P)"), editor_, &QPlainTextEdit::paste);
  paste->setShortcut(QKeySequence::Paste);
  // setMode turns these off in display mode, where there is nothing to edit.
  editingActions_ = {undo, cut, paste};
  edit->addSeparator();
  QAction* find = edit->addAction(QStringLiteral("検索(&F)..."), this, &NotepadWindow::showFindDialog);
  find->setShortcut(QKeySequence::Find);
  QAction* next = edit->addAction(QStringLiteral("次を検索(&N)"), this, [this] { findAgain(false); });
  next->setShortcut(QKeySequence(Qt::Key_F3));
  QAction* previous = edit->addAction(QStringLiteral("前を検索(&V)"), this, [this] { findAgain(true); });
  previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
  QAction* line = edit->addAction(QStringLiteral("行へ移動(&G)..."), this, [this] {
    QInputDialog box(this);
    box.setWindowTitle(QStringLiteral("行へ移動"));
    box.setLabelText(QStringLiteral("行番号(&L):"));
    box.setInputMode(QInputDialog::IntInput);
    box.setIntRange(1, INT_MAX);
    const std::optional<std::int64_t> current =
        isDisplayMode() ? display_->cursorLine() : std::optional<std::int64_t>(editor_->textCursor().blockNumber());
    box.setIntValue(static_cast<int>(current.value_or(0) + 1));
    box.setOkButtonText(QStringLiteral("移動"));
    box.setCancelButtonText(QStringLiteral("キャンセル"));
    if (box.exec() == QDialog::Accepted) goToLine(box.intValue());
  });
  line->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  edit->addSeparator();
  edit->addAction(QStringLiteral("すべて選択(&A)"), this,
                  [this] {
                    if (isDisplayMode()) {
                      display_->selectAll();
                    } else {
                      editor_->selectAll();
                    }
                  })
      ->setShortcut(QKeySequence::SelectAll);

  QMenu* format = menuBar()->addMenu(QStringLiteral("書式(&O)"));
  QAction* wrap = format->addAction(QStringLiteral("右端で折り返す(&W)"));
  wrap->setCheckable(true);
  // Wrapping is set on both views, so switching between them keeps the choice.
  connect(wrap, &QAction::toggled, this, [this](bool on) {
    editor_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    display_->setWrap(on);
  });

  QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
  lineNumbersAction_ = view->addAction(QStringLiteral("行番号(&L)"));
  lineNumbersAction_->setCheckable(true);
  lineNumbersAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
  // Like wrapping, line numbers are applied to both views.
  connect(lineNumbersAction_, &QAction::toggled, this, [this](bool on) {
    editor_->setLineNumbers(on);
    display_->setLineNumbers(on);
  });
  filterAction_ = view->addAction(QStringLiteral("一致する行の一覧(&M)"));
  filterAction_->setCheckable(true);
  filterAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
  connect(filterAction_, &QAction::toggled, this, &NotepadWindow::showFilter);
  followAction_ = view->addAction(QStringLiteral("末尾を追う(&T)"));
  followAction_->setCheckable(true);
  followAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  connect(followAction_, &QAction::toggled, this, &NotepadWindow::follow);
}

bool NotepadWindow::isDisplayMode() const {
  return stack_->currentWidget() == display_;
}

// Called on every switch between views; it refreshes each control that depends on the mode or on
// read-only state.
void NotepadWindow::setMode(bool display) {
  // Highlighting marks a document modified without telling: the title follows the document itself.
  setWindowModified(editor_->document()->isModified());
  stack_->setCurrentWidget(display ? static_cast<QWidget*>(display_) : editor_);
  // Saving and the editing actions are off in display mode; Save As stays on, since copyFileTo can
  // save what is shown.
  saveAction_->setEnabled(!display);
  for (QAction* action : editingActions_) action->setEnabled(!display);
  formatLabel_->setText(describeFormat(format_));
  readOnlyLabel_->setText(QStringLiteral("読み取り専用"));
  readOnlyLabel_->setToolTip(readOnlyNote());
  // The label text is fixed; only its visibility and its tooltip follow the current file.
  readOnlyLabel_->setVisible(readOnly_);
  stack_->currentWidget()->setFocus();
  // The progress text depends on the mode: line counting is shown only for the display.
  updateProgress();
}

QString NotepadWindow::readOnlyNote() const {
  // Empty when the file is writable, which keeps tooltips and notes empty as well.
  return readOnly_ ? QStringLiteral("読み取り専用（%1）").arg(readOnlyReason_) : QString();
}

bool NotepadWindow::openFile(const QString& path, const platform::ViewerHints& hints) {
  const QString absolute = absolutePathText(path);
  // For a log the copy is tried first. A null copy with no why means the file needs no conversion,
  // and it falls through to the ordinary open below.
  if (hints.log) {
    // An archive's files and a log in another encoding: their Shift-JIS text, copied.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Blocks until the log is open and its encoding known (for a member, until the archive has
    // been read up to it), hence the busy cursor.
    LogCopy log = copyLogText(pathBytes(absolute), hints.member);
    QApplication::restoreOverrideCursor();
    // On failure the previously shown file stays as it was, since beginOpen has not run yet.
    if (!log.why.empty()) {
      tell(logFailureText(log.where, log.why));
      return false;
    }
    if (log.copy) return openLogCopy(absolute, std::move(log), hints);
  }
  OpenFailure failure;
  std::shared_ptr<FileSource> file = FileSource::open(pathBytes(absolute), &failure);
  if (!file) {
    tell(openFailureText(shownPath(path), failure));
    return false;
  }
  const qint64 size = file->size();
  // From here on the old file's state is gone. Every path below ends in endOpen.
  beginOpen(absolute, hints, file->identity());

  // The whole file is read. The buffer is cut to what was actually read, so a file that shrank
  // since its size was taken is not padded with junk.
  if (size <= kEditableLimit) {
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    bytes.truncate(static_cast<qsizetype>(file->read(0, bytes.data(), static_cast<std::size_t>(size))));
    // openEditable changes nothing when it refuses, so the display can still take over. The format
    // is judged from all the bytes, and the reason names the encoding that failed.
    if (!openEditable(bytes, hints)) {
      const TextFormat format = detectFormat(bytes);
      openDisplay(file, format, hints,
                  QStringLiteral("%1として読めないバイトを含むため").arg(encodingName(format.encoding)));
    }
  } else {
    // Only the first kHeadBytes are read to guess the format; the display reads the rest itself.
    QByteArray head(static_cast<qsizetype>(kHeadBytes), Qt::Uninitialized);
    head.truncate(static_cast<qsizetype>(file->read(0, head.data(), static_cast<std::size_t>(kHeadBytes))));
    openDisplay(file, detectFormat(head, false), hints,
                QStringLiteral("%1 を超えるファイルは表示のみ").arg(sizeText(kEditableLimit)));
  }
  endOpen();
  return true;
}

// Clears everything tied to the previous file, so nothing from it reaches the new one.
void NotepadWindow::beginOpen(const QString& absolute, const platform::ViewerHints& hints,
                              const FileIdentity& identity) {
  // Dropping the finder ends a find that was running over the old text.
  if (finder_) finder_.reset();
  findTimer_->stop();
  stopButton_->hide();
  path_ = absolute;
  keywords_ = hints.keywords;
  identity_ = identity;
  // Clearing dismissed_ and told_ lets the change bar speak about the new file.
  dismissed_.reset();
  told_.reset();
  changeBar_->hide();
  log_ = ShownLog{};
  copier_.reset();  // stops the copy of the log shown before
  copyTimer_->stop();
  // A pending landing offset belongs to the old copy.
  landAt_.reset();
}

// Called last in every open, once the new file's view is in place.
void NotepadWindow::endOpen() {
  watch();
  updateTitle();
  updatePosition();
  server_->listen(pathBytes(path_), log_.member);  // later starts for this file come here
  // Hits from the old text would be wrong, so an open list is built again.
  if (filterPane_->isVisible()) runFilter();
}

bool NotepadWindow::openLogCopy(const QString& absolute, LogCopy log, const platform::ViewerHints& hints) {
  // The log itself is watched: a change on disk offers to read it again, as for any file.
  beginOpen(absolute, hints, engine::IdentityOf(pathBytes(absolute)));
  // The log flag, the member's index (used by reload), and the member's name for the title.
  log_ = ShownLog{true, hints.member, QString::fromUtf8(log.member)};
  QString reason = QStringLiteral("書庫の中のファイルは表示のみ");
  if (log.convertedFrom)
    reason = QStringLiteral("%1 のログをシフトJISに変換して表示しているため")
                 .arg(QString::fromUtf8(text::LogEncodingName(*log.convertedFrom).data()));
  // The window shows at once; the text comes as the copy is written, and the post once it is there.
  platform::ViewerHints shown = hints;
  // The copy has no bytes yet. landAt_ keeps the offset until pollCopy sees the copy reach it.
  shown.at.reset();
  openDisplay(log.copy, TextFormat{}, shown, reason);
  copier_ = std::move(log.copier);
  landAt_ = hints.at;
  // A first poll at once shows whatever is already written. If the copy has already finished,
  // pollCopy drops copier_, and the timer is never started.
  pollCopy();
  if (copier_) copyTimer_->start();
  endOpen();
  return true;
}

// Runs every 100 ms while a log is being copied. It grows the display to the copier's ready()
// length, lands on the offset asked for, and at the end reports any failure.
void NotepadWindow::pollCopy() {
  if (!copier_ || !file_) return;
  const bool done = copier_->done();  // first: once done, ready() is the whole copy
  const std::int64_t before = file_->size();
  // file_ is the copy's FileSource; it is grown only to whole lines, so the display never sees a
  // cut character.
  if (file_->growTo(copier_->ready())) {
    // The first growth is the first chance to see any text.
    if (before == 0) {
      // The line ending the status bar names, from the first lines.
      QByteArray head(static_cast<qsizetype>(kHeadBytes), Qt::Uninitialized);
      head.truncate(static_cast<qsizetype>(file_->read(0, head.data(), static_cast<std::size_t>(kHeadBytes))));
      format_.lineEnding = detectFormat(head, false).lineEnding;
      formatLabel_->setText(describeFormat(format_));
    }
    display_->textGrew();
    if (filter_) filterTimer_->start();  // the list of lines takes the new ones
    if (followAction_->isChecked()) display_->showEnd();
  }
  // The offset is shown once the copy holds it, or when the copy is done and will not grow
  // further. With landAt_ at 5000, a size of 4096 waits; a later size of 8192 lands.
  if (landAt_ && (*landAt_ < file_->size() || done)) {
    display_->showAtTop(*landAt_);
    landAt_.reset();
    updatePosition();
  }
  // Still copying: only the progress text changes, and the timer keeps polling.
  if (!done) {
    updateProgress();
    return;
  }
  copyTimer_->stop();
  // Taken before the copier is destroyed.
  const std::string where = copier_->where(), why = copier_->why();
  copier_.reset();
  updateProgress();
  // After a partial copy the part already copied stays on screen, and the failure is told on top
  // of it.
  if (!why.empty()) tell(logFailureText(where, why));
}

// Returns false without touching anything when decoding would lose bytes; openFile then falls back
// to the display.
bool NotepadWindow::openEditable(const QByteArray& bytes, const platform::ViewerHints& hints) {
  const DecodedText decoded = decodeText(bytes);
  if (decoded.lossy) return false;
  file_.reset();
  // The display gets an empty source, so it lets go of the previous file.
  display_->setText(std::make_shared<MemorySource>(std::string()), CharSet::ShiftJis);
  format_ = decoded.format;
  readOnly_ = false;
  readOnlyReason_.clear();
  QStringList words;
  for (const std::string& word : keywords_) words << sjisToText(word);
  highlighter_->setKeywords(words);
  editor_->setPlainText(decoded.text);
  // Lines that kept their own bytes are attached to their blocks by line number; a line number
  // with no block is skipped.
  for (const KeptLine& kept : decoded.kept) {
    QTextBlock block = editor_->document()->findBlockByNumber(kept.line);
    if (block.isValid()) block.setUserData(new KeptLineData(kept));
  }
  editor_->setReadOnly(false);
  // Set after setPlainText, so loading the text does not count as an edit.
  editor_->document()->setModified(false);
  setMode(false);
  // at is a byte offset into the file; putEditorCursorAt turns it into a character position.
  if (hints.at) putEditorCursorAt(bytes, *hints.at);
  return true;
}

void NotepadWindow::openDisplay(std::shared_ptr<FileSource> file, const TextFormat& format,
                                const platform::ViewerHints& hints, const QString& reason) {
  file_ = file;
  format_ = format;
  readOnly_ = true;
  readOnlyReason_ = reason;
  editor_->setPlainText(QString());
  editor_->document()->setModified(false);
  highlighter_->setKeywords({});
  // The display is shown only the bytes from textStart(format) on, through a SliceSource. Offsets
  // from outside count from the file's start, so skip is taken off: with skip 3, at 100 lands at
  // display offset 97.
  const int skip = textStart(format);
  std::shared_ptr<const ByteSource> text = file;
  if (skip > 0) text = std::make_shared<SliceSource>(file, skip);
  display_->setText(text, format.encoding == TextEncoding::ShiftJis ? CharSet::ShiftJis : CharSet::Utf8);
  display_->setKeywords(keywordsInTextEncoding());
  if (hints.at) display_->showAtTop(*hints.at - skip);
  setMode(true);
}

std::vector<std::string> NotepadWindow::keywordsInTextEncoding() const {
  // Keywords are stored as Shift-JIS bytes. For a UTF-8 text they are decoded, and toStdString
  // gives their UTF-8 bytes.
  if (format_.encoding == TextEncoding::ShiftJis) return keywords_;
  std::vector<std::string> words;
  for (const std::string& word : keywords_) words.push_back(sjisToText(word).toStdString());
  return words;
}

// Brings the window forward for a later start that names this file, then applies that start's
// hints.
void NotepadWindow::takeOver(const platform::ViewerHints& hints) {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  // A file written anew since (a new search) is read again unless that would lose edits.
  if (engine::IdentityOf(pathBytes(path_)) != identity_ && !editor_->document()->isModified()) {
    openFile(path_, hints);
    return;
  }
  // Keywords are replaced only when the start brings some that differ; otherwise the current
  // highlighting stays.
  if (!hints.keywords.empty() && hints.keywords != keywords_) {
    keywords_ = hints.keywords;
    if (isDisplayMode()) {
      display_->setKeywords(keywordsInTextEncoding());
    } else {
      QStringList words;
      for (const std::string& word : keywords_) words << sjisToText(word);
      highlighter_->setKeywords(words);
    }
  }
  if (hints.at) showOffset(*hints.at);
}

void NotepadWindow::showOffset(qint64 at) {
  // The offset lies past what the copy holds so far; pollCopy lands on it later.
  if (copier_ && at >= file_->size()) {
    landAt_ = at;  // once the copy has come so far
    return;
  }
  if (isDisplayMode()) {
    display_->showAtTop(at - textStart(format_));
    return;
  }
  // The editor keeps only decoded text, so the file's bytes are read from disk again to map the
  // offset.
  std::string bytes;
  readRegularFile(pathBytes(path_), bytes);
  putEditorCursorAt(QByteArray::fromStdString(bytes), at);
}

void NotepadWindow::putEditorCursorAt(const QByteArray& bytes, qint64 at) {
  // The characters before the byte: the same decoding of the bytes before it.
  const int position = static_cast<int>(
      decodeText(bytes.left(static_cast<qsizetype>(std::clamp<qint64>(at, 0, bytes.size())))).text.size());
  QTextCursor cursor(editor_->document());
  // characterCount counts the final paragraph separator, so the last valid position is one less.
  cursor.setPosition(std::min(position, editor_->document()->characterCount() - 1));
  editor_->setTextCursor(cursor);
  editor_->verticalScrollBar()->setValue(cursor.blockNumber());
}

void NotepadWindow::showFilter(bool on) {
  // The check is set only when it differs, so calls made by the toggled signal do not set it
  // again.
  if (filterAction_->isChecked() != on) filterAction_->setChecked(on);
  filterPane_->setVisible(on);
  marks_->setVisible(on);
  if (on) {
    filterPane_->wordEdit()->setFocus();
    runFilter();
  } else {
    // Dropping the filter stops its background scan.
    filter_.reset();
    filterTimer_->stop();
  }
}

// The filter's words, in order of preference: what is typed in the box; else the search keywords;
// else the last find text. An empty box, no keywords and a last find of "error" give {"error"}.
QStringList NotepadWindow::filterWords() const {
  const QString typed = filterPane_->wordEdit()->text();
  if (!typed.isEmpty()) return {typed};
  QStringList words;
  for (const std::string& word : keywords_) words << sjisToText(word);
  if (words.isEmpty() && !lastNeedle_.isEmpty()) words << lastNeedle_;
  return words;
}

void NotepadWindow::runFilter() {
  filter_.reset();
  filterTimer_->stop();
  const QStringList words = filterWords();
  if (isDisplayMode()) {
    const LargeTextView* view = display_;
    // The list fetches a hit's line text on demand: the row around the hit, read from the
    // display's source, at most 1024 bytes, decoded in the text's character set.
    filterPane_->model()->reset([view](const FilterHit& hit) {
      const Row row = rowAt(*view->text(), view->chars(), hit.start);
      std::string bytes(static_cast<std::size_t>(std::min<std::int64_t>(row.length(), 1024)), '\0');
      bytes.resize(view->text()->read(row.start, bytes.data(), bytes.size()));
      return decodeRow(bytes, view->chars()).text;
    });
    std::vector<std::string> encoded;
    // Words are encoded to match the text's bytes. A word that Shift-JIS cannot represent is
    // dropped, since it cannot occur in such a text.
    for (const QString& word : words) {
      if (format_.encoding != TextEncoding::ShiftJis) {
        encoded.push_back(word.toStdString());
      } else if (shiftjis::QEncoded e = shiftjis::EncodeShiftJis(word); e.ok) {
        encoded.push_back(std::move(e.bytes));
      }
    }
    filter_ = std::make_unique<LineFilter>(display_->textSource(), TextMatcher(encoded, true, display_->chars()));
    filter_->start();
    // LineFilter scans in the background; pollFilter collects its hits every 100 ms.
    filterTimer_->start();
  } else {
    // The editor's text is small: its lines are looked at here and now.
    QTextDocument* doc = editor_->document();
    filterPane_->model()->reset(
        [doc](const FilterHit& hit) { return doc->findBlock(static_cast<int>(hit.start)).text().left(1024); });
    QStringList folded;
    // In the editor each hit is a block number with its character position; with no words, nothing
    // is found.
    for (const QString& word : words) folded << foldAsciiCase(word);
    std::vector<FilterHit> hits;
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next())
      if (!folded.isEmpty() && !keywordRanges(block.text(), folded).isEmpty())
        hits.push_back({block.blockNumber(), block.position()});
    filterPane_->model()->append(hits);
  }
  // A first poll at once shows the editor's hits, or whatever the scan has already found.
  pollFilter();
}

// Moves new hits into the list, updates the count and percentage, and places the marks. size is
// the common denominator: bytes in display mode, characters in the editor.
void NotepadWindow::pollFilter() {
  const FilterModel* model = filterPane_->model();
  double size = 1;
  // Done first: what was found before it ended is all taken then.
  bool done = !filter_ || filter_->done();
  if (filter_) {
    filterPane_->model()->append(filter_->hitsFrom(model->hits().size()));
    // At least 1, so an empty text never divides by zero.
    size = std::max<double>(1, static_cast<double>(display_->text()->size()));
    // A followed file grew meanwhile: its new lines are looked at too.
    if (done && filter_->covered() < display_->text()->size()) {
      filter_->extend();
      done = false;
    }
  } else {
    size = std::max(1, editor_->document()->characterCount());
  }
  if (done) filterTimer_->stop();
  QString status = QStringLiteral("%1 行").arg(model->hits().size());
  if (!done)
    status += QStringLiteral("（%1%）").arg(static_cast<int>(static_cast<double>(filter_->bytesRead()) * 100 / size));
  filterPane_->setStatus(status);
  std::vector<double> places;
  places.reserve(model->hits().size());
  // Each mark sits at its hit's fraction of the text: a hit at 500 in a size of 2000 is drawn a
  // quarter of the way down.
  for (const FilterHit& hit : model->hits()) places.push_back(static_cast<double>(hit.start) / size);
  marks_->setPlaces(std::move(places));
}

bool NotepadWindow::filterDone() const {
  // Finished means the scan is over and every hit it found has been taken into the list.
  return !filter_ || (filter_->done() && filterPane_->model()->hits().size() == filter_->hitCount());
}

void NotepadWindow::goToHit(const FilterHit& hit) {
  if (isDisplayMode()) {
    // An empty selection at the hit's start moves the display's cursor there.
    display_->selectRange(hit.start, hit.start);
    display_->setFocus();
    return;
  }
  QTextCursor cursor(editor_->document());
  // In the editor hit.start is a character position, set by runFilter from block.position().
  cursor.setPosition(static_cast<int>(hit.start));
  editor_->setTextCursor(cursor);
  editor_->centerCursor();
  editor_->setFocus();
}

// Reads the same file again through openFile and puts the view back where it was. A log instead
// lands on its old top through the copy's landAt_.
bool NotepadWindow::reload() {
  if (path_.isEmpty()) return false;
  if (editor_->document()->isModified() &&
      !question(QStringLiteral("「%1」を読み込み直すと、編集中の内容は失われます。\n読み込み直しますか？")
                    .arg(shownName(path_))))
    return false;
  // The view's place is taken before openFile replaces it.
  const bool display = isDisplayMode();
  const qint64 top = display ? display_->topOffset() : 0;
  const int position = editor_->textCursor().position();
  const int scroll = editor_->verticalScrollBar()->value();
  // The words of a search belong to the file it wrote: a file changed since has other content.
  const bool changed = engine::IdentityOf(pathBytes(path_)) != identity_;
  // Keywords are kept only when the file is the one they came from; the offset is left empty here.
  platform::ViewerHints again{changed ? std::vector<std::string>{} : keywords_, std::nullopt};
  again.log = log_.log;
  again.member = log_.member;
  if (log_.log && display) again.at = top;  // a log's copy comes back there once it has reached it
  if (!openFile(path_, again)) return false;
  // A log's copy lands later on its own, so there is nothing more to restore now.
  if (again.log) return true;
  if (isDisplayMode()) {
    // The old top is kept only if the new text still reaches it; otherwise the view goes to the
    // start.
    if (display) display_->showAtTop(display_->text()->size() >= top ? top : 0);
  } else {
    QTextCursor cursor(editor_->document());
    cursor.setPosition(std::min(position, editor_->document()->characterCount() - 1));
    editor_->setTextCursor(cursor);
    editor_->verticalScrollBar()->setValue(scroll);
  }
  return true;
}

bool NotepadWindow::save() {
  // A file opened read-only is never overwritten; the reason is shown instead.
  if (readOnly_) {
    tell(QStringLiteral("読み取り専用で開いたファイルは上書き保存できません。\n%1。").arg(readOnlyReason_));
    return false;
  }
  if (path_.isEmpty()) return saveAs();
  return saveTo(path_, format_);
}

bool NotepadWindow::saveAs() {
  const QString chosen =
      chosenPath(QFileDialog::getSaveFileName(this, QStringLiteral("名前を付けて保存"), dialogPath(path_),
                                              QStringLiteral("テキスト文書 (*.TXT *.txt);;すべてのファイル (*)")));
  if (chosen.isEmpty()) return false;
  // Writing over the log itself is refused; its read-only reason is given.
  if (log_.log && absolutePathText(chosen) == path_) {
    tell(QStringLiteral("「%1」には上書きできません。\n%2。").arg(shownName(path_), readOnlyReason_));
    return false;
  }
  // In display mode the shown bytes are copied as they are. For a log that is the converted copy,
  // as far as it has grown. The window then moves to the new file.
  if (isDisplayMode()) {
    // What is shown only is saved byte for byte, then shown from its new place.
    if (!copyFileTo(chosen)) return false;
    return openFile(chosen, platform::ViewerHints{keywords_, std::nullopt});
  }
  return saveTo(chosen, format_);
}

// Writes file_'s bytes through QSaveFile in 4 MiB reads. Any failure cancels the write, tells the
// error and returns false.
bool NotepadWindow::copyFileTo(const QString& path) {
  // A copy of a large file takes a few seconds: the busy cursor says so.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The guard puts the cursor back on every return path.
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  QSaveFile out(dialogPath(path));
  // With no direct-write fallback, QSaveFile never writes straight into the target, so a failure
  // leaves the target as it was.
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly)) {
    tell(QStringLiteral("ファイル「%1」に保存できません。\n%2")
             .arg(shownPath(path), platform::systemErrorText(out.errorString())));
    return false;
  }
  QByteArray buffer(4 * 1024 * 1024, Qt::Uninitialized);
  for (qint64 at = 0; at < file_->size();) {
    const std::size_t got = file_->read(at, buffer.data(), static_cast<std::size_t>(buffer.size()));
    // A read of 0 before the end counts as a failure, so a short file is never committed.
    if (got == 0 || out.write(buffer.constData(), static_cast<qint64>(got)) != static_cast<qint64>(got)) {
      out.cancelWriting();
      tell(QStringLiteral("ファイル「%1」に保存できません。\n%2")
               .arg(shownPath(path), platform::systemErrorText(out.errorString())));
      return false;
    }
    at += static_cast<qint64>(got);
  }
  // commit() is what puts the written file in the target's place; until then the target is
  // unchanged.
  if (!out.commit()) {
    tell(QStringLiteral("ファイル「%1」に保存できません。\n%2")
             .arg(shownPath(path), platform::systemErrorText(out.errorString())));
    return false;
  }
  return true;
}

bool NotepadWindow::saveTo(const QString& path, const TextFormat& format) {
  const QString target = absolutePathText(path);
  // Only an overwrite of the open file asks first. now.size >= 0 means the file still exists; a
  // file that is gone is simply written.
  if (target == path_) {
    const FileIdentity now = engine::IdentityOf(pathBytes(target));
    if (now.size >= 0 && now != identity_ &&
        !question(QStringLiteral("「%1」は、開いたあとでほかのプログラムによって変更されています。\n"
                                 "上書き保存すると、その変更は失われます。上書き保存しますか？")
                      .arg(shownName(target))))
      return false;
  }
  std::vector<LineToWrite> lines;
  for (QTextBlock block = editor_->document()->firstBlock(); block.isValid(); block = block.next()) {
    // Each line goes with the bytes it was read with, or with null when it has none.
    const auto* kept = dynamic_cast<const KeptLineData*>(block.userData());
    lines.push_back({block.text(), kept ? &kept->line : nullptr});
  }
  const QString error = saveTextFile(path, lines, format);
  if (!error.isEmpty()) {
    tell(error);
    return false;
  }
  path_ = target;
  format_ = format;
  // The identity of the file just written, so checkDisk does not report this save as a change by
  // another program.
  identity_ = engine::IdentityOf(pathBytes(path_));
  dismissed_.reset();
  told_.reset();
  changeBar_->hide();
  editor_->document()->setModified(false);
  formatLabel_->setText(describeFormat(format_));
  watch();
  updateTitle();
  return true;
}

bool NotepadWindow::findNext(const QString& needle, const FindOptions& options) {
  if (needle.isEmpty()) return false;
  // Kept even if the search fails, for findAgain and filterWords.
  lastNeedle_ = needle;
  lastOptions_ = options;
  const QRegularExpression pattern = options.regex ? findPattern(needle, options) : QRegularExpression();
  // patternErrorOffset is 0-based; the message counts characters from 1.
  if (options.regex && !pattern.isValid()) {
    tell(QStringLiteral("正規表現「%1」は正しくありません（%2 文字目）。")
             .arg(needle)
             .arg(pattern.patternErrorOffset() + 1),
         false);
    return false;
  }
  if (!isDisplayMode()) {
    const QTextCursor cursor = editor_->textCursor();
    // Forward searches start after the selection and backward ones before it, so the current match
    // is not found again.
    const qsizetype from = options.backward ? cursor.selectionStart() : cursor.selectionEnd();
    const FindMatch match = findText(editor_->toPlainText(), needle, from, options);
    if (!match.found()) {
      tell(QStringLiteral("「%1」が見つかりません。").arg(needle), false);
      return false;
    }
    QTextCursor found(editor_->document());
    found.setPosition(static_cast<int>(match.position));
    found.setPosition(static_cast<int>(match.position + match.length), QTextCursor::KeepAnchor);
    editor_->setTextCursor(found);
    if (match.wrapped) note(QStringLiteral("文書の反対側から続けて検索しました。"), 3000);
    return true;
  }
  std::string bytes;
  // A regex find has no bytes to look for; the finder uses the pattern instead.
  if (options.regex) {
    // The expression is matched over the decoded text: no bytes to look for.
  } else if (format_.encoding == TextEncoding::ShiftJis) {
    shiftjis::QEncoded encoded = shiftjis::EncodeShiftJis(needle);
    bytes = std::move(encoded.bytes);
    if (!encoded.ok) {
      tell(QStringLiteral("「%1」にはシフトJISで表せない文字があるため、このファイルの中には見つかりません。")
               .arg(needle),
           false);
      return false;
    }
  } else {
    bytes = needle.toStdString();
  }
  // Any earlier find is dropped before the new one starts.
  finder_.reset();
  const qint64 anchor = display_->anchorOffset();
  const qint64 cursor = display_->cursorOffset();
  FindRequest request{bytes,
                      !options.caseSensitive,
                      options.backward,
                      options.wrap,
                      options.backward ? std::min(anchor, cursor) : std::max(anchor, cursor),
                      pattern};
  // FileFinder runs in the background; pollFind reports its result.
  finder_ = std::make_unique<FileFinder>(display_->textSource(), display_->chars(), request);
  finder_->start();
  findNeedle_ = needle;
  stopButton_->show();
  findTimer_->start();
  updateProgress();
  return true;
}

bool NotepadWindow::findRunning() const {
  return finder_ != nullptr;
}

void NotepadWindow::stopFind() {
  if (finder_) finder_->stop();
}

// Every 30 ms: progress while the finder runs, then a single report of its result.
void NotepadWindow::pollFind() {
  if (!finder_) {
    findTimer_->stop();
    return;
  }
  if (!finder_->done()) {
    updateProgress();
    return;
  }
  findTimer_->stop();
  const FindResult result = finder_->result();
  // Dropped before reporting, so updateProgress no longer shows a search.
  finder_.reset();
  stopButton_->hide();
  updateProgress();
  if (result.stopped) {
    note(QStringLiteral("検索を中止しました。"), 3000);
  } else if (result.found()) {
    display_->selectRange(result.offset, result.offset + result.length);
    if (result.wrapped) note(QStringLiteral("文書の反対側から続けて検索しました。"), 3000);
  } else {
    tell(QStringLiteral("「%1」が見つかりません。").arg(findNeedle_), false);
  }
}

// line counts from 1. In the editor it must already exist; the display may still be counting
// lines.
bool NotepadWindow::goToLine(qint64 line) {
  if (line < 1) return false;
  if (!isDisplayMode()) {
    const QTextBlock block = editor_->document()->findBlockByNumber(static_cast<int>(line - 1));
    if (!block.isValid()) {
      tell(QStringLiteral("行番号が行の総数を超えています。"), false);
      return false;
    }
    editor_->setTextCursor(QTextCursor(block));
    editor_->centerCursor();
    return true;
  }
  if (display_->goToLine(line - 1)) return true;
  // The display moves once counting reaches the line; pendingLineMissing reports if it never does.
  if (display_->goToLinePending()) {
    note(QStringLiteral("行 %1 へは、行を数え終わりしだい移動します。").arg(line), 5000);
  } else {
    tell(QStringLiteral("行番号が行の総数を超えています。"), false);
  }
  return false;
}

FindDialog* NotepadWindow::showFindDialog() {
  if (!findDialog_) {
    // The dialog is created and connected once, then reused.
    findDialog_ = new FindDialog(this);
    connect(findDialog_, &FindDialog::findRequested, this,
            [this] { findNext(findDialog_->needle(), findDialog_->options()); });
    // Esc stops a find wherever the focus is: in the box it closes the box too.
    connect(findDialog_, &FindDialog::closed, this, &NotepadWindow::stopFind);
  }
  // In display mode the selection is taken only when it spans fewer than 256 bytes; otherwise the
  // editor's selection is used, and it is empty there.
  const QString selected = isDisplayMode() && std::abs(display_->cursorOffset() - display_->anchorOffset()) < 256
                               ? display_->selectedText()
                               : editor_->textCursor().selectedText();
  // QTextCursor::selectedText marks line breaks as U+2029, so a selection over several lines is
  // not offered as find text.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) && !selected.contains(u'\n'))
    findDialog_->setNeedle(selected);
  findDialog_->show();
  findDialog_->raise();
  findDialog_->activateWindow();
  return findDialog_;
}

void NotepadWindow::findAgain(bool backward) {
  // With nothing found before, the dialog opens instead.
  if (lastNeedle_.isEmpty()) {
    showFindDialog();
    return;
  }
  FindOptions options = lastOptions_;
  // Everything but the direction is kept from the last find.
  options.backward = backward;
  findNext(lastNeedle_, options);
}

// Only one activity is shown, in order of preference: a running find, then a log copy, then line
// counting in the display.
void NotepadWindow::updateProgress() {
  QString text;
  if (finder_) {
    text = QStringLiteral("検索中… %1%（Esc で中止）").arg(static_cast<int>(finder_->progress() * 100));
  } else if (copier_) {
    text = QStringLiteral("ログを読み込んでいます… %1").arg(sizeText(file_->size()));
    if (const std::optional<double> share = copier_->share())
      text += QStringLiteral("（%1%）").arg(static_cast<int>(*share * 100));
  } else if (isDisplayMode()) {
    const LineIndex::Progress p = display_->indexProgress();
    const qint64 size = display_->text()->size();
    // Integer percent: 30 of 120 bytes counted shows 25%.
    if (!p.done && size > 0) text = QStringLiteral("行を数えています… %1%").arg(p.bytes * 100 / size);
  }
  progressLabel_->setText(text);
  progressLabel_->setVisible(!text.isEmpty());
}

QString NotepadWindow::positionNote() const {
  return positionLabel_->text();
}

// Builds the status text from the line, the column and, where one is found, a post number.
void NotepadWindow::updatePosition() {
  QString line;
  qint64 column = 0;
  std::string post;
  if (isDisplayMode()) {
    const std::optional<std::int64_t> at = display_->cursorLine();
    // The display may not know the line yet; it is shown as "?".
    line = at ? QString::number(*at + 1) : QStringLiteral("?");
    column = display_->cursorColumn();
    // The post number is looked for only in a Shift-JIS display, from the start of the cursor's
    // line.
    if (display_->chars() == CharSet::ShiftJis)
      post = niftyMessageNumberAt(*display_->text(), lineStartContaining(*display_->text(), display_->cursorOffset()));
  } else {
    const QTextCursor cursor = editor_->textCursor();
    line = QString::number(cursor.blockNumber() + 1);
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    // The column counts display columns of the text before the cursor, as columnsAtUnit measures
    // them, not characters.
    column = columnAfter(before, 0, [&before](qsizetype i) { return columnsAtUnit(before, i); });
    const QTextBlock here = cursor.block();
    // niftyMessageNumber asks for lines by their distance k from the cursor's line. The callback
    // walks blocks to reach them and returns nullopt past either end of the document.
    post = niftyMessageNumber([&here](int k) -> std::optional<std::string> {
      QTextBlock block = here;
      for (; k > 0 && block.isValid(); --k) block = block.next();
      for (; k < 0 && block.isValid(); ++k) block = block.previous();
      if (!block.isValid()) return std::nullopt;
      return shiftjis::Utf8ToShiftJisLenient(block.text().left(kPostLineHead).toStdString());
    });
  }
  QString text = QStringLiteral("行 %1、列 %2").arg(line).arg(column + 1);
  if (!post.empty()) text += QStringLiteral("　発言 %1").arg(QString::fromStdString(post));
  positionLabel_->setText(text);
}

// Removes every watched path, then watches the file and its folder. Through the folder, a file
// replaced by a rename is still seen.
void NotepadWindow::watch() {
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  if (path_.isEmpty()) return;
  watcher_->addPath(dialogPath(path_));
  watcher_->addPath(dialogPath(folderText(path_)));
}

void NotepadWindow::follow(bool on) {
  // The action's check is set only when it differs, as in showFilter.
  if (followAction_->isChecked() != on) followAction_->setChecked(on);
  diskPoll_->setInterval(on ? 250 : 1000);  // a log being written shows its new lines at once
  if (on) {
    // Picks up any growth at once, before jumping to the end.
    checkDisk();
    if (isDisplayMode())
      display_->showEnd();
    else
      editor_->moveCursor(QTextCursor::End);
  }
}

bool NotepadWindow::takeGrowth(const FileIdentity& now) {
  // The same file, longer, with the bytes before its old end as they were: only new lines came.
  // A log's copy grows by its copier alone; the log itself does not grow into it.
  if (log_.log) return false;
  // Growth is taken only in display mode, for the same file, when it became longer.
  if (!isDisplayMode() || !file_ || !now.SameFile(identity_) || now.size <= identity_.size) return false;
  // Up to 256 bytes before the old end are compared. An old size of 1000 compares the bytes from
  // 744 up to 1000; a 100-byte file compares all of them.
  const std::int64_t tail = std::min<std::int64_t>(identity_.size, 256);
  std::string before(static_cast<std::size_t>(tail), '\0');
  std::string again = before;
  // What the display read (through its cache) against what the file holds now.
  before.resize(display_->text()->read(identity_.size - tail - textStart(format_), before.data(), before.size()));
  // The file is grown before reading again, so the read sees the new length.
  if (!file_->grow()) return false;
  again.resize(file_->read(identity_.size - tail, again.data(), again.size()));
  if (again != before) return false;
  // The new identity is taken, so the next check sees no change.
  identity_ = file_->identity();
  display_->textGrew();
  if (filter_) filterTimer_->start();  // the list of lines takes the new ones
  if (followAction_->isChecked()) display_->showEnd();
  return true;
}

// Runs from both timers and on window activation. Growth is taken quietly; any other change shows
// the change bar once for each new state.
void NotepadWindow::checkDisk() {
  if (path_.isEmpty()) return;
  const FileIdentity now = engine::IdentityOf(pathBytes(path_));
  if (now != identity_ && takeGrowth(now)) return;
  // Back to the identity that was read: the bar goes away and the change can be told anew.
  if (now == identity_) {
    changeBar_->hide();
    told_.reset();
    return;
  }
  // A state already told, or dismissed with "Keep", is not told again.
  if (now == dismissed_ || now == told_) return;
  told_ = now;
  const QString name = shownName(path_);
  // A negative size means the file is gone, so there is nothing to reload.
  if (now.size < 0) {
    changeText_->setText(QStringLiteral("「%1」はほかのプログラムによって削除されたか、名前が変わりました。"
                                        "表示中の内容はそのまま残っています。")
                             .arg(name));
    reloadButton_->hide();
  } else {
    QString text = QStringLiteral("「%1」はほかのプログラムによって書き換えられました。").arg(name);
    text += editor_->document()->isModified() ? QStringLiteral("読み込み直すと、編集中の内容は失われます。")
                                              : QStringLiteral("読み込み直すと、新しい内容を表示します。");
    changeText_->setText(text);
    reloadButton_->show();
  }
  changeBar_->show();
  watch();  // a file renamed over the path is another file: watch the new one
}

bool NotepadWindow::event(QEvent* event) {
  // Coming back to the window checks the file, whatever the watcher missed.
  if (event->type() == QEvent::WindowActivate) checkDisk();
  return QMainWindow::event(event);
}

void NotepadWindow::note(const QString& text, int ms) {
  noteLabel_->setText(text);
  noteLabel_->show();
  noteTimer_->start(ms);
}

QString NotepadWindow::statusNote() const {
  return noteLabel_->isHidden() ? QString() : noteLabel_->text();
}

void NotepadWindow::tell(const QString& text, bool failure) {
  // When sink_ is set, every message goes to it instead of a box.
  if (sink_) {
    sink_(text);
    return;
  }
  if (failure) {
    QMessageBox::warning(this, kAppName, text);
  } else {
    QMessageBox::information(this, kAppName, text);
  }
}

bool NotepadWindow::question(const QString& text) {
  if (ask_) return ask_(text);
  QMessageBox box(QMessageBox::Warning, kAppName, text, QMessageBox::NoButton, this);
  QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  // "No" is the default, so a stray Enter never confirms losing data.
  box.setDefaultButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

void NotepadWindow::updateTitle() {
  QString name = path_.isEmpty() ? QStringLiteral("無題") : shownName(path_);
  if (!log_.memberName.isEmpty()) name += QLatin1Char('|') + log_.memberName;
  // [*] is where Qt draws the modified mark from setWindowModified; a member is shown as
  // "name|member".
  setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, kAppName));
}

// True means the caller may go on: nothing to save, saved, or "don't save". Cancel and a failed
// save give false.
bool NotepadWindow::maybeSave() {
  if (!editor_->document()->isModified()) return true;
  const QString name = path_.isEmpty() ? QStringLiteral("無題") : shownName(path_);
  QMessageBox box(QMessageBox::Warning, kAppName, QStringLiteral("「%1」への変更内容を保存しますか？").arg(name),
                  QMessageBox::NoButton, this);
  QPushButton* yes = box.addButton(QStringLiteral("保存する(&S)"), QMessageBox::AcceptRole);
  QPushButton* no = box.addButton(QStringLiteral("保存しない(&N)"), QMessageBox::DestructiveRole);
  box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.exec();
  // A read-only file cannot be saved in place, so it goes to Save As.
  if (box.clickedButton() == yes) return readOnly_ ? saveAs() : save();
  return box.clickedButton() == no;
}

void NotepadWindow::closeEvent(QCloseEvent* event) {
  if (maybeSave()) {
    if (finder_) finder_.reset();
    if (copier_) copier_->stop();  // the copy ends after the block it reads; its file has no name
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace logven::notepad
