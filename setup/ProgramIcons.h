#pragma once
// The program's icon in the user's icon theme, where menu entries and desktop icons find it by
// name ("logven"): the drawings built into the program (icons/ of the source tree) are written to
//   <icons>/hicolor/scalable/apps/logven.svg and <icons>/hicolor/<N>x<N>/apps/logven.png
// at install and removed again at uninstall.
#include <string>
#include <vector>

namespace logven::setup {

// The theme paths (below the icon folder, e.g. "hicolor/48x48/apps/logven.png") of the drawings
// built into the program.
std::vector<std::string> ProgramIconFiles();

// Writes every drawing below iconsFolder; false when one cannot be written.
bool InstallProgramIcons(const std::string& iconsFolder);
// Removes them and the theme folders this leaves empty, up to (not including) top. Gives the first
// drawing that is still there afterwards, or "" when every one is gone.
std::string RemoveProgramIcons(const std::string& iconsFolder, const std::string& top);

}  // namespace logven::setup
