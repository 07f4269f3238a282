#pragma once
// The folder browser window of TDIROPENDLG: the drive list (mounted volumes), the folder list of the
// current folder's levels and subfolders, and its file list.
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

#include "kit/TVelkoBoxDlg.h"
#include "platform/Drives.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace logven::kit {

// A drive that does not answer. Its message is never shown.
class EDriveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A folder that cannot be entered or read.
class EFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Item data roles of the two picture lists.
inline constexpr int kIndentRole = Qt::UserRole + 1;   // folder list: indentation level
inline constexpr int kPictureRole = Qt::UserRole + 2;  // both lists: the item's picture (QImage)
inline constexpr int kRootRole = Qt::UserRole + 3;     // drive list: the volume's root folder
inline constexpr int kNameRole = Qt::UserRole + 5;     // folder list: the name's bytes (lossless text form)

class TDIRVIEWForm : public QDialog {
  Q_OBJECT
 public:
  TDIRVIEWForm();

  QComboBox* ComboBox2;
  QLabel* Label19;
  QLabel* Label3;
  QListWidget* ListBox1;
  QListWidget* ListBox4;
  QLabel* Label1;
  QPushButton* Button1;
  QPushButton* Button2;
  QLabel* Label2;
  TVelkoBoxDlg* VelkoBoxDlg1;

  // Whether a drive answers; asks the volume off the GUI thread with a time limit. Tests put a
  // drive that never answers in its place.
  std::function<bool(const QString& root)> DriveAnswers;

  // Browser state. Folders are in the lossless text form of platform/PathText.h (the same as the
  // readable one for UTF-8 names); the lists and Label2 show them readably.
  QString CurrentFolder;
  QString ListedFolder;
  int CurrentIndex = 0;
  QStringList DriveFolders;
  QString FileMask;
  QString WindowsFolder;
  QString ChosenFolder;

  // Routines of the browser (a drive is named by its volume's root folder).
  void FillDriveList();
  void UpdateDriveText(const QString& drive);
  QString VolumeLabel(const QString& drive) const;
  QString NetworkName(const QString& drive) const;
  void CheckDrive(const QString& drive) const;
  void ChangeDrive(const QString& drive);
  void GoToFolder(const QString& path);
  void OpenFolder(const QString& path);
  void OpenSelectedFolder();
  void RecoverFolder(const QString& path);
  void FillFolderList(const QString& path);
  void FillFileList(const QString& path);
  void RememberDrivePath(const QString& path);

  // The drive (root of the listed volume) that holds a path: the longest listed root that
  // contains it, else "/".
  QString DriveOf(const QString& path) const;
  // Root of the drive of the Windows folder.
  QString WindowsDriveRoot() const;

  // Shows the folder in Label2, cut in its middle when it is too long for the page.
  void ShowFolder(const QString& folder);

  // Gives the three lists the system window colour, or the form's colour.
  void ApplyListColors(bool standardColor);

  static QImage ClosedFolderPicture();                   // Image5
  static QImage OpenFolderPicture();                     // Image6
  static QImage DrivePicture(platform::DriveKind kind);  // Floppy, Fixed, Network, CDROM, RAM

 public slots:
  void ComboBox2Click(int index);
  void ListBox1Click();
  void Button1Click();
  void Button2Click();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Rows of the drive list by root, with its kind and the volume's name.
  struct Drive {
    QString root;
    platform::DriveKind kind = platform::DriveKind::Fixed;
    QString volumeName;  // the label, or the device (a network volume's remote name) without one
    QString label;       // the label alone; empty when the volume has none
  };
  const Drive* FindDrive(const QString& root) const;
  QString EntryText(const QString& name) const;  // the shown form of a name
  void ShowCounts(QLabel* label, const QString& text);
  void FitFolderLabel();

  QWidget* page_ = nullptr;
  QString shownFolder_;  // the folder Label2 stands for
  std::vector<Drive> drives_;
  int recoverDepth_ = 0;  // guards against two dead drives handing the recovery to each other
};

}  // namespace logven::kit
