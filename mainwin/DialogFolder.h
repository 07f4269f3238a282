#pragma once
// Qt's file dialog names folders by text, and Qt turns text into a path as UTF-8: a folder whose
// name is in another encoding (the Shift-JIS names of logs copied from Windows) cannot be given to
// the dialog, and its readable form names another folder or none. Such a folder is handed to the
// dialog through a link with its readable name in a private temporary folder, and the paths the
// dialog gives back are turned into the folder's own bytes.
#include <QString>
#include <memory>
#include <string>

class QTemporaryDir;

namespace logven::mainwin {

class DialogFolder {
 public:
  DialogFolder();
  ~DialogFolder();
  DialogFolder(const DialogFolder&) = delete;
  DialogFolder& operator=(const DialogFolder&) = delete;

  // The text to open the dialog in for a folder given by its bytes (without trailing separator).
  QString Open(const std::string& folder);
  // A path the dialog gave back, as bytes: a path through the link is the folder's own.
  std::string PathOf(const QString& shown) const;

 private:
  void DropLink();

  std::unique_ptr<QTemporaryDir> links_;  // made on first need
  std::string folder_;                    // the folder the link stands for
  std::string link_;                      // the link's path; empty: none
};

}  // namespace logven::mainwin
