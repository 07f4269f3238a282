// Searches started from the window, and viewing their results.
//
// Only one search runs at a time: the keyword search lets window events run between files, and a
// "検索開始" clicked meanwhile is refused with a beep, so the lines of two runs never mix.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "engine/BreakFlag.h"
#include "engine/KeywordSearch.h"
#include "engine/ResultFile.h"
#include "engine/ThreadSearch.h"
#include "kit/KeyboardSelection.h"
#include "kit/ModalAnswer.h"
#include "kit/TMKBoxDlg.h"
#include "mainwin/BusyCursor.h"
#include "mainwin/ExistingFile.h"
#include "mainwin/FileListRules.h"
#include "mainwin/KeepAlive.h"
#include "mainwin/MainWindowSettings.h"
#include "mainwin/ReadWatch.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ResultListView.h"
#include "mainwin/SjisText.h"
#include "mainwin/TLOGVEN_VELKO.h"
#include "mainwin/ViewerCommands.h"
#include "mainwin/WidgetFocus.h"
#include "platform/Launcher.h"
#include "shiftjis/FolderPath.h"

namespace logven {

using mainwin::BusyCursor;

namespace {

constexpr qint64 kResultFlushMs = 100;

// Clears a flag when the scope ends, however it ends.
struct FlagScope {
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
  bool& flag;
};

}  // namespace

std::vector<engine::RegisteredEntry> TLOGVEN_VELKO::SearchEntries() const {
  const QListWidget* view = CountingView();
  std::vector<engine::RegisteredEntry> entries;
  for (int i = 0; i < ListBox1->count(); ++i) {
    engine::RegisteredEntry e;
    e.path = ListBox1->item(i)->data(PathRole).toByteArray().toStdString();
    e.selected = i < view->count() && view->item(i)->isSelected();
    // Result lines name the file in Shift-JIS; a name without that form keeps its own bytes.
    if (auto name = mainwin::QStringToSjis(mainwin::PathToQString(mainwin::FileNamePart(e.path)))) e.shownName = *name;
    entries.push_back(std::move(e));
  }
  return entries;
}

void TLOGVEN_VELKO::ApplySelection(engine::SelectionChange change) {
  switch (change) {
    case engine::SelectionChange::SelectAll:
      SelectAllFiles();
      break;
    case engine::SelectionChange::SelectFirst:
      if (CountingView()->count() > 0) CountingView()->item(0)->setSelected(true);
      break;
    case engine::SelectionChange::None:
      break;
  }
}

char TLOGVEN_VELKO::Separator() const {
  const QString mark = Label_Canma->text();
  return mark.isEmpty() ? ',' : static_cast<char>(mark.at(0).toLatin1());
}

void TLOGVEN_VELKO::Refuse(engine::RequestFailure failure) {
  MKBoxDlg1->ShowTimerMsg(mainwin::SjisToQString(engine::RequestFailureMessage(failure, Separator())));
  if (engine::FailureFocusesKeywordBox(failure)) mainwin::FocusIfPossible(Edit1);
}

void TLOGVEN_VELKO::AppendResultLine(std::string_view line) {
  ResultLines->AppendLine(line);
}

void TLOGVEN_VELKO::FlushResultLines() {
  if (!ResultLines->Flush()) return;
  const QModelIndex last = ResultLines->index(ResultLines->rowCount() - 1);
  ListBox_Title->setCurrentIndex(last);
  ListBox_Title->scrollTo(last);
}

bool TLOGVEN_VELKO::WriteResultFile(const engine::SearchOutput& out, std::vector<std::string> keywords) {
  std::string error;
  std::uint64_t textStart = 0;
  if (engine::WriteResultFile(ResultFilePath, out.summary, out.result, engine::VersionLabel(Settings.versionText()),
                              engine::CurrentLocalTime(), &error, &textStart)) {
    ResultPostPlaces.Written(ResultFilePath, textStart, std::move(keywords));
    return true;
  }
  MKBoxDlg1->ShowMsg(QString::fromStdString(error));
  return false;
}

void TLOGVEN_VELKO::ColorBtn1Click() {
  if (SearchRunning) {
    QApplication::beep();
    return;
  }
  const auto layout = engine::HostLayoutFromIndex(ComboBox_HOST->currentIndex());
  if (!layout) {
    MKBoxDlg1->ShowTimerMsg(QString::fromUtf8("検索対象ホストを選択して下さい"));
    return;
  }
  if (engine::IsThreadLayout(*layout)) {
    ColorBtn_BANGOClick();
    return;
  }
  engine::KeywordSearchInputs in;
  if (!KeywordBoxBytes(in.keywordText)) return;
  in.layout = *layout;
  in.separator = Separator();
  in.matchAll = MO_AND->isChecked();
  in.entries = SearchEntries();
  in.selectAllAlways = MF_ALL->isChecked();
  const engine::PreparedSearch prepared = engine::PrepareKeywordSearch(in);
  ApplySelection(prepared.selection);
  if (!prepared.ok) {
    Refuse(prepared.failure);
    return;
  }

  mainwin::KeepAlive alive(*this);
  FlagScope running(SearchRunning);
  BusyCursor busy;
  // A keyword run always writes a result: the last one can go while it searches.
  const engine::OldResultRelease oldResult(ResultFilePath, prepared.request.entries);
  ResultLines->Clear();
  QCoreApplication::processEvents();
  engine::SearchHooks hooks;
  StartResultPosts(hooks);
  // The list takes new lines in batches, at most every kResultFlushMs: a batch costs the same
  // whatever the length of the list, but one batch per file would still be many with small files.
  QElapsedTimer sinceFlush;
  sinceFlush.start();
  std::size_t entriesDone = 0;  // the run lets events in once after each entry
  hooks.processPendingEvents = [this, &sinceFlush, &entriesDone] {
    ++entriesDone;
    if (sinceFlush.elapsed() >= kResultFlushMs) {
      sinceFlush.restart();
      FlushResultLines();
    }
    QCoreApplication::processEvents();
  };
  mainwin::ReadWatch reads;
  engine::SearchOptions options;
  options.openSource = reads.Opens();
  engine::SearchOutput out;
  const engine::RunOutcome outcome = engine::RunKeywordSearch(prepared.request, hooks, out, options);
  FlushResultLines();
  // The run stopped at the entry after the last one it let events in for.
  if (outcome.end == engine::RunEnd::Error && entriesDone < prepared.request.entries.size()) {
    const engine::RegisteredEntry& failed = prepared.request.entries[entriesDone];
    MKBoxDlg1->ShowMsg(mainwin::ReadStopMessage(failed.path, reads.ErrorOf(failed)));
  }
  if (!WriteResultFile(out, prepared.request.keywords)) return;
  ShowResultFile();
  if (prepared.request.layout != engine::HostLayout::NiftyTitles) AddToHistory(prepared.request.keywordText);
}

void TLOGVEN_VELKO::ColorBtn_BANGOClick() {
  if (SearchRunning) {
    QApplication::beep();
    return;
  }
  const auto layout = engine::HostLayoutFromIndex(ComboBox_HOST->currentIndex());
  engine::ThreadSearchInputs in;
  if (!KeywordBoxBytes(in.keywordText)) return;
  in.layout = layout && engine::IsThreadLayout(*layout) ? *layout : engine::HostLayout::NiftyTree;
  in.separator = Separator();
  in.entries = SearchEntries();
  in.selectAllAlways = MF_ALL->isChecked();
  const engine::PreparedThreadSearch prepared = engine::PrepareThreadSearch(in);
  ApplySelection(prepared.selection);
  if (prepared.clearResultList) ResultLines->Clear();
  if (!prepared.ok) {
    Refuse(prepared.failure);
    return;
  }

  // No window event runs until the tree search ends.
  FlagScope running(SearchRunning);
  engine::SearchHooks hooks;
  StartResultPosts(hooks);
  mainwin::ReadWatch reads;
  engine::SearchOptions options;
  options.openSource = reads.Opens();
  engine::SearchOutput out;
  engine::ThreadOutcome outcome;
  {
    BusyCursor busy;
    outcome = engine::RunThreadSearch(prepared.request, hooks, out, options);
    FlushResultLines();
  }
  if (!outcome.ran) {
    Refuse(outcome.failure);
    return;
  }
  // The posts are written one file after another: the run stopped at the file it opened last.
  if (const engine::RegisteredEntry* failed = reads.LastOpened(); outcome.end == engine::RunEnd::Error && failed)
    MKBoxDlg1->ShowMsg(mainwin::ReadStopMessage(failed->path, reads.ErrorOf(*failed)));
  BusyCursor busy;
  if (!WriteResultFile(out, {})) return;
  ShowResultFile();
  AddToHistory(outcome.historyText);
}

void TLOGVEN_VELKO::ColorBtn2Click() {
  engine::SetBreakRequested(true);
}

void TLOGVEN_VELKO::ColorBtn3Click() {
  ShowResultFile();
}

void TLOGVEN_VELKO::ShowResultFile() {
  if (ResultFilePath.empty() || !mainwin::IsExistingFile(ResultFilePath)) {
    MKBoxDlg1->ShowMsg(mainwin::PathToQString(ResultFilePath) + QLatin1Char('\n') +
                       QString::fromUtf8("ｴﾗｰ：ファイルがありません・・・"));
    return;
  }
  // The editor runs in the file's folder.
  if (platform::startProgram(mainwin::EditorStart(Settings.editor(), ResultFilePath,
                                                  {ResultPostPlaces.KeywordsFor(ResultFilePath), {}})) ==
      platform::LaunchResult::NoFolder)
    MKBoxDlg1->ShowMsg(QString::fromUtf8("ｴﾗｰ：ﾃｷｽﾄ表示に失敗しました・・・"));
}

void TLOGVEN_VELKO::PTEXTClick() {
  ShowSelectedFiles();
}

void TLOGVEN_VELKO::ShowSelectedFiles() {
  mainwin::KeepAlive alive(*this);
  {
    BusyCursor busy;
    engine::SetBreakRequested(false);
  }
  QListWidget* source = PopupSource ? PopupSource : CountingView();
  int handled = 0;
  // Window events run before and after each file, so the list may change meanwhile: the bounds
  // are read afresh every time.
  for (int i = 0; i < source->count(); ++i) {
    QCoreApplication::processEvents();
    if (i < source->count() && i < ListBox1->count() && source->item(i)->isSelected()) {
      const std::string path = ListBox1->item(i)->data(PathRole).toByteArray().toStdString();
      if (mainwin::IsExistingFile(path)) {
        const QString shown = mainwin::PathToQString(path) + QLatin1Char('\n');
        kit::MessageEnd answer = kit::MessageEnd::NotShown;
        // The viewer runs in the file's folder.
        const platform::LaunchResult started =
            platform::startProgram(mainwin::OpensInHelpViewer(path) ? mainwin::HelpViewerStart(path)
                                                                    : mainwin::EditorStart(Settings.editor(), path));
        if (started == platform::LaunchResult::NoFolder) {
          answer = kit::MessageEndOf(
              MKBoxDlg1->ShowErrorMsg(shown + QString::fromUtf8("ﾃｷｽﾄ表示ｴﾗｰ：ﾌｫﾙﾀﾞｰが存在しません・・・")));
        } else if (started != platform::LaunchResult::Started) {
          answer = kit::MessageEndOf(
              MKBoxDlg1->ShowErrorMsg(shown + QString::fromUtf8("ﾃｷｽﾄ表示ｴﾗｰ：ﾃｷｽﾄ／HELP表示に失敗しました・・・")));
        }
        if (answer == kit::MessageEnd::Stopped) {
          QApplication::beep();
          engine::SetBreakRequested(true);
        }
        ++handled;
      }
    }
    QCoreApplication::processEvents();
    if (engine::BreakRequested()) break;
  }
  if (engine::BreakRequested())
    MKBoxDlg1->ShowMsg(QString::fromUtf8("中断ボタンが押されました。\nﾃｷｽﾄ表示を強制終了します。"));
  if (handled == 0)
    MKBoxDlg1->ShowTimerMsg(QString::fromUtf8("ﾃｷｽﾄ表示ｴﾗｰ：ﾃｷｽﾄ/helpファイルが選択されていません・・・"));
}

// Moving through the results with the keyboard shows the line in the copy box, as a click does.
void TLOGVEN_VELKO::ConnectResultListKeys() {
  kit::ClickOnKeyboardSelection(ListBox_Title, [this] { ListBox_TitleClick(); });
}

void TLOGVEN_VELKO::ListBox_TitleClick() {
  const QModelIndex current = ListBox_Title->currentIndex();
  if (!current.isValid()) return;
  Edit2->setText(current.data().toString());
  Panel_Edit->show();
}

void TLOGVEN_VELKO::ResultListEmptied() {
  // The line came from a list that is gone; it must not be copied as a line of the new search.
  Edit2->clear();
  Panel_Edit->hide();
}

}  // namespace logven
