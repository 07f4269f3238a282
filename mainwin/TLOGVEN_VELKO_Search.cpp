// Searches started from the window, and viewing their results.
//
// Only one search runs at a time: it runs apart from the window (SearchJob), whose events go on
// meanwhile, and a "検索開始" clicked before its result has been handled is refused with a beep, so
// the lines of two runs never mix.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "engine/KeywordSearch.h"
#include "engine/ResultFile.h"
#include "engine/ThreadSearch.h"
#include "kit/KeyboardSelection.h"
#include "kit/ModalAnswer.h"
#include "kit/TMKBoxDlg.h"
#include "mainwin/BusyCursor.h"
#include "mainwin/EditorCopy.h"
#include "mainwin/ExistingFile.h"
#include "mainwin/FileListRules.h"
#include "mainwin/MainWindowSettings.h"
#include "mainwin/ReadWatch.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ResultListView.h"
#include "mainwin/SearchJob.h"
#include "mainwin/SjisText.h"
#include "mainwin/TLOGVEN_VELKO.h"
#include "mainwin/ViewerCommands.h"
#include "mainwin/WidgetFocus.h"
#include "platform/Launcher.h"
#include "shiftjis/FolderPath.h"

namespace logven {

using mainwin::BusyCursor;

namespace {}  // namespace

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

// The pass over the selected files of a list: where it is, and its own stop request (the break
// button, a "中 断" answer, a close).
struct TLOGVEN_VELKO::ViewerPass : QObject {
  ViewerPass(QObject* parent, QListWidget* list) : QObject(parent), source(list) {
    setObjectName(QStringLiteral("ViewerPass"));
  }
  QListWidget* source;
  int next = 0;
  int handled = 0;
  bool afterFile = false;  // the next turn looks at the stop request
  engine::StopSource stop;
};

void TLOGVEN_VELKO::ConnectSearch() {
  Search = new mainwin::SearchJob(this);
  connect(Search, &mainwin::SearchJob::linesFound, this,
          [this](const std::shared_ptr<const mainwin::FoundLines>& lines) { AddFoundLines(*lines); });
  connect(Search, &mainwin::SearchJob::finished, this, &TLOGVEN_VELKO::SearchFinished);
}

void TLOGVEN_VELKO::StartSearch(std::unique_ptr<mainwin::SearchRun> run) {
  SearchRunning = true;
  SearchBusy = std::make_unique<BusyCursor>();
  ResultPostPlaces.Clear();
  PicturesSearchStarted(*run);
  Search->Start(std::move(run));
}

void TLOGVEN_VELKO::StopRunningWork() {
  Search->RequestStop();
  if (Viewers) Viewers->stop.RequestStop();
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
  engine::PreparedSearch prepared = engine::PrepareKeywordSearch(in);
  ApplySelection(prepared.selection);
  if (!prepared.ok) {
    Refuse(prepared.failure);
    return;
  }

  auto run = std::make_unique<mainwin::SearchRun>();
  run->oldResult.emplace(ResultFilePath, prepared.request.entries);
  run->keywords = std::move(prepared.request);
  ResultLines->Clear();
  StartSearch(std::move(run));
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
  engine::PreparedThreadSearch prepared = engine::PrepareThreadSearch(in);
  ApplySelection(prepared.selection);
  if (prepared.clearResultList) ResultLines->Clear();
  if (!prepared.ok) {
    Refuse(prepared.failure);
    return;
  }

  auto run = std::make_unique<mainwin::SearchRun>();
  run->threadTree = true;
  run->tree = std::move(prepared.request);
  StartSearch(std::move(run));
}

void TLOGVEN_VELKO::SearchFinished(const std::shared_ptr<mainwin::SearchRun>& run) {
  FlushResultLines();
  if (run->threadTree) {
    ThreadSearchFinished(*run);
  } else {
    KeywordSearchFinished(*run);
  }
  run->oldResult.reset();
  SearchBusy.reset();
  SearchRunning = false;
  DeleteIfIdle();
}

void TLOGVEN_VELKO::KeywordSearchFinished(mainwin::SearchRun& run) {
  PicturesSearchFinished(run, run.keywordOutcome.total > 0);
  const engine::SearchRequest& request = run.keywords;
  // The run says where it stopped (an archive's members are no entries of their own).
  if (run.keywordOutcome.end == engine::RunEnd::Error && run.keywordOutcome.stoppedEntry < request.entries.size()) {
    const engine::RegisteredEntry& failed = request.entries[run.keywordOutcome.stoppedEntry];
    if (!run.keywordOutcome.whyStopped.empty())  // an archive, a member, or a log in no encoding
      MKBoxDlg1->ShowMsg(mainwin::ReadStopMessage(run.keywordOutcome.whereStopped,
                                                  QString::fromStdString(run.keywordOutcome.whyStopped)));
    else
      MKBoxDlg1->ShowMsg(mainwin::ReadStopMessage(failed.path, run.reads.ErrorOf(failed)));
  }
  if (!WriteResultFile(run.out, request.keywords)) return;
  ShowResultFile();
  if (request.layout != engine::HostLayout::NiftyTitles) AddToHistory(request.keywordText);
}

void TLOGVEN_VELKO::ThreadSearchFinished(mainwin::SearchRun& run) {
  SearchBusy.reset();
  const engine::ThreadOutcome& outcome = run.treeOutcome;
  PicturesSearchFinished(run, outcome.ran && outcome.total > 0);
  if (!outcome.ran) {
    Refuse(outcome.failure);
    // A pass that ended at a file the run names (a member of an archive, a log in no encoding) says
    // which file and why.
    if (!outcome.whyStopped.empty())
      MKBoxDlg1->ShowMsg(mainwin::ReadStopMessage(outcome.whereStopped, QString::fromStdString(outcome.whyStopped)));
    return;
  }
  // The posts are written one file after another: the run stopped at the file it opened last, unless
  // the run names it (a member of an archive, a log in no encoding).
  if (outcome.end == engine::RunEnd::Error && !outcome.whyStopped.empty())
    MKBoxDlg1->ShowMsg(mainwin::ReadStopMessage(outcome.whereStopped, QString::fromStdString(outcome.whyStopped)));
  else if (const engine::RegisteredEntry* failed = run.reads.LastOpened();
           outcome.end == engine::RunEnd::Error && failed)
    MKBoxDlg1->ShowMsg(mainwin::ReadStopMessage(failed->path, run.reads.ErrorOf(*failed)));
  BusyCursor busy;
  if (!WriteResultFile(run.out, {})) return;
  ShowResultFile();
  AddToHistory(outcome.historyText);
}

void TLOGVEN_VELKO::ColorBtn2Click() {
  StopRunningWork();
}

void TLOGVEN_VELKO::ColorBtn3Click() {
  ShowResultFile();
}

void TLOGVEN_VELKO::ShowResultFile() {
  OpenResultAt(std::nullopt);
}

void TLOGVEN_VELKO::PTEXTClick() {
  ShowSelectedFiles();
}

void TLOGVEN_VELKO::ShowSelectedFiles() {
  if (Viewers) {  // one pass at a time
    QApplication::beep();
    return;
  }
  Viewers = new ViewerPass(this, PopupSource ? PopupSource : CountingView());
  QTimer::singleShot(0, this, &TLOGVEN_VELKO::ShowNextSelectedFile);
}

// One file of the pass at a turn of the event loop, and at the next turn the look at the stop request:
// window events run before and after each file, so the list may change meanwhile and the bounds are
// read afresh every time.
void TLOGVEN_VELKO::ShowNextSelectedFile() {
  ViewerPass& pass = *Viewers;
  QListWidget* source = pass.source;
  if (pass.afterFile) {
    pass.afterFile = false;
    if (!pass.stop.StopRequested() && pass.next < source->count()) {
      QTimer::singleShot(0, this, &TLOGVEN_VELKO::ShowNextSelectedFile);
      return;
    }
  } else if (pass.next < source->count()) {
    const int i = pass.next++;
    if (i < ListBox1->count() && source->item(i)->isSelected()) {
      const std::string path = ListBox1->item(i)->data(PathRole).toByteArray().toStdString();
      if (mainwin::IsExistingFile(path)) {
        QString shown = mainwin::PathToQString(path) + QLatin1Char('\n');
        kit::MessageEnd answer = kit::MessageEnd::NotShown;
        // An editor of the user's gets an archive or another encoding as a Shift-JIS copy.
        const bool help = mainwin::OpensInHelpViewer(path);
        mainwin::EditorFile edited;
        if (!help) {
          BusyCursor busy;
          edited = mainwin::FileForEditor(Settings.editor(), path);
        }
        if (!edited.why.empty()) shown = QString::fromUtf8(edited.where + "\n" + edited.why + "\n");
        // The viewer runs in the file's folder.
        const platform::LaunchResult started =
            !edited.why.empty() ? platform::LaunchResult::Refused
            : help              ? platform::startProgram(mainwin::HelpViewerStart(path))
                                : platform::startProgram(mainwin::LogEditorStart(Settings.editor(), edited.path));
        if (started == platform::LaunchResult::NoFolder) {
          answer = kit::MessageEndOf(
              MKBoxDlg1->ShowErrorMsg(shown + QString::fromUtf8("ﾃｷｽﾄ表示ｴﾗｰ：ﾌｫﾙﾀﾞｰが存在しません・・・")));
        } else if (started != platform::LaunchResult::Started) {
          answer = kit::MessageEndOf(
              MKBoxDlg1->ShowErrorMsg(shown + QString::fromUtf8("ﾃｷｽﾄ表示ｴﾗｰ：ﾃｷｽﾄ／HELP表示に失敗しました・・・")));
        }
        if (answer == kit::MessageEnd::Stopped) {
          QApplication::beep();
          pass.stop.RequestStop();
        }
        ++pass.handled;
      }
    }
    pass.afterFile = true;
    QTimer::singleShot(0, this, &TLOGVEN_VELKO::ShowNextSelectedFile);
    return;
  }
  if (pass.stop.StopRequested())
    MKBoxDlg1->ShowMsg(QString::fromUtf8("中断ボタンが押されました。\nﾃｷｽﾄ表示を強制終了します。"));
  if (pass.handled == 0)
    MKBoxDlg1->ShowTimerMsg(QString::fromUtf8("ﾃｷｽﾄ表示ｴﾗｰ：ﾃｷｽﾄ/helpファイルが選択されていません・・・"));
  delete Viewers;
  Viewers = nullptr;
  DeleteIfIdle();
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
