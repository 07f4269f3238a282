#pragma once
// TDIROPENDLG: lets the user pick a folder in the kit's own browser window (TDIRVIEWForm): mounted
// volumes stand for the drives, the folder list shows the current folder level by level with its
// subfolders, and the file list its files. Execute returns the chosen folder (no trailing "/" except
// for a volume's root) or the empty text when the browser was left with "中止", Escape or the
// close button. The folder comes in the lossless text form of platform/PathText.h: the same text as
// shown for a UTF-8 path; platform::PathFromText gives the bytes of any other.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace logven::kit {

class TDIROPENDLG : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Directory READ Directory WRITE setDirectory)
  Q_PROPERTY(QString Title READ Title WRITE setTitle)
  Q_PROPERTY(QWidget* SourceHandle READ SourceHandle WRITE setSourceHandle)
  Q_PROPERTY(bool StandardColor READ StandardColor WRITE setStandardColor)

 public:
  explicit TDIROPENDLG(QObject* parent = nullptr) : QObject(parent) {}

  QString Execute();

  // Folder to start in; empty means the folder of the program's executable.
  QString Directory() const { return directory_; }
  void setDirectory(const QString& v) { directory_ = v; }
  // First part of the caption and the title of the browser's message boxes; empty means the
  // application's title.
  QString Title() const { return title_; }
  void setTitle(const QString& v) { title_ = v; }
  QWidget* SourceHandle() const { return source_; }
  void setSourceHandle(QWidget* w) { source_ = w; }
  // The three lists use the system window colour; when false they take the form's colour.
  bool StandardColor() const { return standardColor_; }
  void setStandardColor(bool v) { standardColor_ = v; }

 private:
  QString directory_, title_;
  QPointer<QWidget> source_;
  bool standardColor_ = true;
};

}  // namespace logven::kit
