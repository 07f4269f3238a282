#pragma once
// The installer window: install (RunMode::Normal), uninstall, the self-removal copy and the refused
// uninstall. Shown only in the install case; the other modes stay hidden and work
// from timers, speaking to the user through the message and yes/no boxes alone.
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "app/StartupChoice.h"
#include "identity/ProgramIdentity.h"
#include "identity/ProgramSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace logven::kit {
enum class Answer;
class TDIROPENDLG;
class TVelkoBoxDlg;
class TYesNoBoxDlg;
}  // namespace logven::kit

namespace logven {

namespace setup {
struct ProgramItem;
}

class TLOGVEN_SETUP : public QWidget {
  Q_OBJECT
 public:
  // The installer of the program that identity names, in one of the run modes.
  TLOGVEN_SETUP(const ProgramIdentity& identity, RunMode runMode, QWidget* parent = nullptr);
  ~TLOGVEN_SETUP() override;

  // Values computed at creation (UTF-8).
  const std::vector<std::string>& programFileNames() const { return ProgramFileNames_; }
  const std::string& versionTitle() const { return VersionTitle_; }
  const std::string& uninstallTitle() const { return UninstallTitle_; }
  const std::string& windowsDir() const { return WindowsDir_; }
  const std::string& defaultFolder() const { return DefaultFolder_; }
  bool isClosed() const { return closed_; }
  RunMode runMode() const { return Mode; }

  // How often the self-removal copy tries to delete the installed executable (once a second)
  // before it gives up and reports it.
  static constexpr int kMaxDeleteTries = 30;

 public slots:
  void Button1Click();  // "参照"
  void Button2Click();  // "中止", Escape
  void Button3Click();  // "設定", Enter: the install
  void Button4Click();  // "初期値"
  void CheckBoxBkColorClick();
  void Timer1Timer();      // the uninstall
  void Timer2Timer();      // the copy's take-over
  void Timer3Timer();      // the copy's deletion, once a second
  void TimerErOutTimer();  // the refusal

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;  // FormPaint's colour rule follows palette changes

 private:
  void BuildControls();
  void FormCreate();
  void FillGroupField();  // RequestGroupList and the arrangement of its names
  void ApplyFormColour();
  // The folder field: a folder (bytes) is shown readably, and the field's text stands for bytes
  // again by the folder it was last given (setup::FieldFolderBytes).
  void ShowFolder(const std::string& folder);
  std::string FieldFolder() const;

  // Messages and questions of this window.
  void ShowMessage(const std::string& text);
  kit::Answer Ask(const std::string& question);
  void SetBusy(bool busy);
  void BackToIdle();
  static void LetMessagesRun();

  // Install steps that can fail; each returns false after it has shown its message and gone back
  // to idle.
  bool CreateFolderLevels(const std::vector<std::string>& levels, const std::string& question);
  bool CheckProgramFiles(const std::string& installDir);
  bool AskBeforeReplacing(const std::string& sourceDir, const std::string& installDir);
  bool CopyProgramFiles(const std::string& sourceDir, const std::string& installDir);
  bool WriteInstallValues(const std::string& installDir, const std::string& exePath, const std::string& group);
  bool AddProgramItems(const std::string& exePath, const std::string& group);
  void RemoveOlderInstallFolder(const std::string& olderDir, const std::string& installDir);
  std::vector<std::string> InstalledFileNames(const std::string& sourceDir) const;

  // Uninstall steps; each returns false after it has shown its message.
  bool RemoveProgramItems(const std::vector<setup::ProgramItem>& items);
  bool DeleteProgramFiles();
  bool DeleteInstalledFiles(const std::vector<std::string>& names);
  bool RemoveSettingsKey();
  bool PutUninstallerCopy(const std::string& uninstallerPath);
  bool WriteHandOver(const std::string& installedExe);
  bool StartUninstallerCopy(const std::string& uninstallerPath);
  bool RemovalTargetIsOurs() const;
  void FinishCopy(const std::string& message);

  // Controls (names as on the form).
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button1 = nullptr;
  QCheckBox* CheckBoxBkColor = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button3 = nullptr;
  QCheckBox* CheckBoxST = nullptr;
  kit::TYesNoBoxDlg* YesNoBoxDlg1 = nullptr;
  kit::TVelkoBoxDlg* VelkoBoxDlg1 = nullptr;
  kit::TDIROPENDLG* DIROPENDLG1 = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* Timer3 = nullptr;
  QTimer* TimerErOut = nullptr;

  const ProgramIdentity Identity;
  const ProgramSettings Settings;
  RunMode Mode;

  std::vector<std::string> ProgramFileNames_;
  std::string VersionTitle_;
  std::string UninstallTitle_;
  std::string WindowsDir_;
  std::string DefaultFolder_;
  std::string ShownFolder_;  // the folder Edit1 was last given, as bytes
  std::string StoredGroup_;
  std::string StoredFolder_;     // the stored "EXEPATH" of the last install
  std::string InstallDir_;       // the installed folder the uninstall works on, with its separator
  QPointer<QWidget> idleFocus_;  // where the user was when "設定" was pressed
  std::string RemovalTarget_;
  std::string RmDirFlag_;
  int deleteTries_ = 0;
  bool busy_ = false;
  bool closed_ = false;
};

}  // namespace logven
