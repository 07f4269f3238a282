#pragma once
// A desktop icon is a copy of a menu entry in the desktop folder. Common desktops start such a
// launcher on a double-click only when it is executable and, on GNOME's, marked trusted in the
// file's metadata.
#include <string>

namespace logven::platform {

// Creates the folder that is to hold the file when it is missing (a home without a desktop
// folder); false when it cannot be made.
bool makeFolderFor(const std::string& file);

// Makes the launcher executable for whoever may read it and, where the "gio" tool is present,
// marks it trusted (metadata::trusted); without a session for gio's metadata the mark is passed
// over. false when the file cannot be made executable.
bool trustLauncher(const std::string& file);

}  // namespace logven::platform
