#pragma once
// The main window: registered log files, keywords, searches and their results.
//
// Creation only places the window and covers it; 100 ms later Timer_CreateTimer restores the
// settings and both lists. Closing saves them (once), unless start-up never finished.
//
// Nothing but creation is public: the window is used through its parts, each of which carries its
// member's name as its object name.
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MonthSeries.h"
#include "engine/SearchRequest.h"
#include "identity/ProgramIdentity.h"
#include "identity/ProgramSettings.h"
#include "mainwin/FileListRules.h"
#include "mainwin/PostForest.h"
#include "mainwin/ResultPosts.h"
#include "mainwin/ThreadBuild.h"
#include "mainwin/ThreadNoting.h"
#include "platform/WorkArea.h"

class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTimer;

namespace logven::kit {
class TMKBoxDlg;
class TYesNoBoxDlg;
class TAboutBoxDlg;
}  // namespace logven::kit

namespace logven::engine {
struct SearchOutput;
}  // namespace logven::engine

namespace logven {

class TColorBtn;
namespace mainwin {
class DialogFolder;
class ResultListModel;
class ResultListView;
class ResizeBar;
class BusyCursor;
class HintSwitch;
class KeepAlive;
class SearchJob;
class MonthChartWindow;
class ThreadTreeWindow;
struct SearchRun;
struct FoundLines;
}  // namespace mainwin

class TLOGVEN_VELKO : public QMainWindow {
  Q_OBJECT
 public:
  // The window of the program that identity names.
  explicit TLOGVEN_VELKO(const ProgramIdentity& identity, QWidget* parent = nullptr);
  ~TLOGVEN_VELKO() override;

  // Item data roles of the lists.
  static constexpr int PathRole = Qt::UserRole + 1;  // ListBox1: the path's bytes
  static constexpr int EntryRole = Qt::UserRole;     // ComboBox_His: the entry's Shift-JIS bytes

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Components, under the names the program's documents use.
  QWidget* Panel2 = nullptr;
  TColorBtn* ColorBtn4 = nullptr;
  TColorBtn* ColorBtn_ALL = nullptr;
  TColorBtn* ColorBtn_UP = nullptr;
  TColorBtn* ColorBtn7 = nullptr;
  TColorBtn* ColorBtn8 = nullptr;
  QLabel* Label10 = nullptr;
  QWidget* Panel_FN = nullptr;
  QListWidget* ListBox1 = nullptr;    // full paths; each item keeps the path's bytes (PathRole)
  QListWidget* ListBoxFNF = nullptr;  // file names only
  mainwin::ResizeBar* Panel_FNV = nullptr;
  QWidget* Panel1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  TColorBtn* ColorBtn5 = nullptr;
  QLabel* Label_ANDOR = nullptr;
  QLabel* Label_Canma = nullptr;
  QComboBox* ComboBox_HOST = nullptr;
  TColorBtn* ColorBtn1 = nullptr;
  TColorBtn* ColorBtn2 = nullptr;
  TColorBtn* ColorBtn3 = nullptr;
  TColorBtn* ColorBtn_BANGO = nullptr;
  QLabel* Panel_NIF_Title = nullptr;
  QWidget* Panel_His = nullptr;
  TColorBtn* ColorBtn6 = nullptr;
  QComboBox* ComboBox_His = nullptr;  // each entry keeps its Shift-JIS bytes (EntryRole)
  QLabel* Label_Width = nullptr;
  mainwin::ResultListView* ListBox_Title = nullptr;
  mainwin::ResultListModel* ResultLines = nullptr;
  mainwin::ResultPosts ResultPostPlaces;  // where each line's post lies in the result file
  QWidget* Panel_Edit = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Panel_OPEN = nullptr;

  QMenu* MFILE0 = nullptr;
  QAction *MSSN = nullptr, *N1 = nullptr, *MF_ALL = nullptr, *N8 = nullptr, *MGRAPH = nullptr, *MTREE = nullptr,
          *N12 = nullptr, *Exit1 = nullptr;
  QMenu* MOption0 = nullptr;
  QAction *MO_AND = nullptr, *N6 = nullptr, *MO_CANMA = nullptr, *N10 = nullptr, *MO_BIGFONT = nullptr, *N11 = nullptr,
          *BackColor = nullptr, *N9 = nullptr, *MICON_SET = nullptr, *MICON_DEL = nullptr, *N7 = nullptr,
          *MDESK_SET = nullptr, *MDESK_DEL = nullptr;
  QMenu* MHelp0 = nullptr;
  QAction *MHELP_MOKUJI = nullptr, *MHELP_KEYWORD = nullptr, *MHELP_HELP = nullptr, *N2 = nullptr,
          *MHELP_VERCUT = nullptr, *N3 = nullptr, *MHELP_MINI = nullptr, *N4 = nullptr, *MAbout = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* PTEXT = nullptr;

  const ProgramIdentity Identity;
  const ProgramSettings Settings;

  QFileDialog* OpenDialog1 = nullptr;                       // made on first use
  std::unique_ptr<mainwin::DialogFolder> OpenDialogFolder;  // hands the dialog its folder by the bytes
  kit::TMKBoxDlg* MKBoxDlg1 = nullptr;
  kit::TYesNoBoxDlg* YesNoBoxDlg1 = nullptr;
  kit::TAboutBoxDlg* AboutBoxDlg1 = nullptr;
  QTimer* Timer_Create = nullptr;
  QTimer* TimerEROUT = nullptr;

  // Window state.
  bool StartupPending = true;
  QString StartupError;
  bool CloseSaved = false;
  QString CaptionText;
  std::string LastFolder;  // native folder path
  bool OpenDialogReady = false;
  std::string ResultFilePath;
  std::string GroupLink, DesktopLink, StartupLink;
  bool BusyMark = false;
  bool ToggleGuard = false;
  QListWidget* PopupSource = nullptr;
  // A search is under way, from its start to the end of its result's handling; another start is
  // refused meanwhile.
  bool SearchRunning = false;
  mainwin::SearchJob* Search = nullptr;  // runs the searches apart from the window
  std::unique_ptr<mainwin::BusyCursor> SearchBusy;
  // The files of the list being shown one after another (PTEXT), one at each turn of the event loop;
  // null when none are.
  struct ViewerPass;
  ViewerPass* Viewers = nullptr;

  // Routines shared by the commands.
  void ApplyBackColor();
  void RebuildNameList();
  void FitHistoryWidth(const QString& entry);
  void AddToHistory(const std::string& entry);
  void AddFiles(const std::vector<std::string>& paths);
  void SelectAllFiles();
  void MoveSelected(bool up);
  void RemoveSelected();
  void ToggleNameOnlyView();
  void ShowResultFile();
  void ShowSelectedFiles();
  void ShowNextSelectedFile();
  void UpdateStartupIcon(bool add, const std::string& exePath, const QString& title);

  // The registered paths (ListBox1, as bytes) and the history entries (Shift-JIS), in list order.
  std::vector<std::string> RegisteredPaths() const;
  std::vector<std::string> HistoryEntries() const;
  // The list view that counts: the name-only list while it is on, else the full-path list.
  QListWidget* CountingView() const;

  // Handlers.
  void FormCreate();
  void Timer_CreateTimer();
  void TimerEROUTTimer();
  void Exit1Click();
  void ColorBtn4Click();
  void ColorBtn_ALLClick();
  void ColorBtn_UPClick();
  void ColorBtn8Click();
  void MF_ALLClick();
  void Panel_FNVMouseUp(int y);
  // The room the file band may take in the window as it is now, and the band fitted into it.
  int FileBandRoom() const;
  void FitFileBand();
  void ListBoxMouseDown(QListWidget* list, Qt::MouseButton button);
  void PopupMenu1Popup();
  void ColorBtn5Click();
  void ComboBox_HisChange();
  void ColorBtn6Click();
  void ComboBox_HOSTChange();
  void MO_ANDClick();
  void MO_CANMAClick();
  void MO_BIGFONTClick();
  void BackColorClick();
  void MHELP_MINIClick();
  void MHELP_MOKUJIClick();
  void MHELP_KEYWORDClick();
  void MHELP_HELPClick();
  void MHELP_VERCUTClick();
  void MAboutClick();
  void MOption0Click();
  void MICON_SETClick(QAction* sender);
  void MDESK_SETClick(QAction* sender);
  void ColorBtn1Click();
  void ColorBtn_BANGOClick();
  void ColorBtn2Click();
  void ColorBtn3Click();
  void PTEXTClick();
  void ListBox_TitleClick();
  // A search emptied the result list: the copy box lets go of the line it held.
  void ResultListEmptied();
  // Double click or Enter on a result line: the result file in the text display at that line's post.
  void ListBox_TitleOpen();
  // The result file in the text display at a byte of it (its top when none).
  void OpenResultAt(std::optional<std::uint64_t> fileOffset);
  // A file in the text display at a byte of it, with the last search's words highlighted.
  // log: the file is a registered log shown as the search reads it (an archive's member, a converted
  // log), offset in that text.
  void OpenInDisplay(const std::string& path, std::optional<std::uint64_t> offset, bool log = false,
                     std::optional<std::int64_t> member = std::nullopt);
  // "グラフ" and the thread tree: windows over the last search's reported posts.
  void MGRAPHClick();
  void MTREEClick();
  void ConnectPictures();
  void PicturesSearchStarted(mainwin::SearchRun& run);
  void PicturesSearchFinished(mainwin::SearchRun& run, bool reported);
  mainwin::MonthChartWindow* GraphWindow = nullptr;  // made on first use
  mainwin::ThreadTreeWindow* TreeWindow = nullptr;   // made on first use
  std::unique_ptr<engine::MonthSeries> LastMonths;   // of the last search that reported posts
  // Its reported posts inside their threads (NIFTY posts only): built as it ended, or when first asked
  // for from what it noted.
  std::shared_ptr<const mainwin::PostForest> LastThreads;
  std::unique_ptr<mainwin::ThreadNotes> LastThreadNotes;
  // The threads of a search that ended with the tree not on the screen, built apart from the window
  // when the tree is asked for.
  mainwin::ThreadBuild TreeBuild{this};
  void StartTreeBuild();
  // Ends a build of the threads under way, with the busy cursor it showed.
  void CancelTreeBuild();

  // Whether hints show as tooltips.
  bool HintsShown() const;

  void BuildComponents();
  void ConnectCommands();
  void ConnectResultListKeys();
  void BuildMenus();
  void RestoreSettings();
  void SaveSettings();
  void ApplyAllFileColors();
  void ApplyListFonts();
  void ApplyHostEffect();
  void ApplyAndMark();
  void ApplySeparatorMark();
  void SetHintsShown(bool on);
  void UpdateCountLabel();
  void SetRegisteredPaths(const std::vector<std::string>& paths);
  void SetHistoryEntries(const std::vector<std::string>& entries);
  void ApplySelection(engine::SelectionChange change);
  std::vector<engine::RegisteredEntry> SearchEntries() const;
  char Separator() const;
  void Refuse(engine::RequestFailure failure);
  void AppendResultLine(std::string_view line);
  void ConnectResultPosts();
  void ConnectSearch();
  void StartSearch(std::unique_ptr<mainwin::SearchRun> run);
  void AddFoundLines(const mainwin::FoundLines& lines);
  void SearchFinished(const std::shared_ptr<mainwin::SearchRun>& run);
  void KeywordSearchFinished(mainwin::SearchRun& run);
  void ThreadSearchFinished(mainwin::SearchRun& run);
  void FlushResultLines();
  bool WriteResultFile(const engine::SearchOutput& out, std::vector<std::string> keywords);
  bool KeywordBoxBytes(std::string& bytes);
  void RefuseUnencodable(const QString& character);

  platform::WorkAreaState workArea_;
  int fileBandHeight_ = 73;  // the file band's height as last set by its bar (shown less in a small window)
  bool pulledIn_ = false;    // pulled into the work area once shown with its real size
  mainwin::HintSwitch* hints_ = nullptr;
  bool closing_ = false;  // the close handling is running
  // Handlers that let window events run, a search and a pass over files hold the window alive: a
  // close meanwhile deletes it (when it is to be deleted on close) only once the last of them has
  // finished.
  int eventLoopUsers_ = 0;
  bool deleteWhenIdle_ = false;
  bool Idle() const;
  void DeleteIfIdle();
  void StopRunningWork();
  friend class mainwin::KeepAlive;
};

}  // namespace logven
