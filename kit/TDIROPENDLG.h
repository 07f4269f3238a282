#pragma once
// TDIROPENDLG: lets the user pick a folder in the kit's own browser window (TDIRVIEWForm): mounted
// volumes stand for the drives, the folder list shows the current folder level by level with its
// subfolders, and the file list its files. Execute returns the chosen folder (no trailing "/" except
// for a volume's root) or the empty text when the browser was left with "中止", Escape or the
// close button. The folder comes in the lossless text form of platform/PathText.h: the same text as
// shown for a UTF-8 path; platform::pathFromText gives the bytes of any other.
#include "kit/KitComponent.h"

namespace logven::kit {

class TDIROPENDLG : public KitComponent {
  Q_OBJECT
  Q_PROPERTY(QString Directory READ Directory WRITE SetDirectory)
  Q_PROPERTY(bool StandardColor READ StandardColor WRITE SetStandardColor)

 public:
  explicit TDIROPENDLG(QObject* parent = nullptr) : KitComponent(parent) {}

  QString Execute();

  // Folder to start in; empty means the folder of the program's executable.
  QString Directory() const { return directory_; }
  void SetDirectory(const QString& v) { directory_ = v; }
  // Title is the first part of the caption and the title of the browser's message boxes.
  // The three lists use the system window colour; when false they take the form's colour.
  bool StandardColor() const { return standardColor_; }
  void SetStandardColor(bool v) { standardColor_ = v; }

 private:
  QString directory_;
  bool standardColor_ = true;
};

}  // namespace logven::kit
