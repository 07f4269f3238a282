#pragma once
// Rules of the registered file list. The window keeps two lists: the full paths (ListBox1) and,
// while the name-only view is on, the file names at the same indexes (ListBoxFNF). Commands work on
// the selection of the view that counts; a path is always the full-path list's item at that index.
#include <QString>
#include <string>
#include <vector>

namespace logven::mainwin {

struct ListRows {
  std::vector<std::string> items;
  std::vector<bool> selected;  // same length as items

  int count() const { return static_cast<int>(items.size()); }
  void append(std::string item, bool isSelected = false);
  void insert(int index, std::string item, bool isSelected = false);
  void erase(int index);
  bool AnySelected() const;
};

// The file name part of a path: the text after its last separator.
std::string FileNamePart(const std::string& path);

// The view that counts is `view`; `paths` is the full-path list, or null when the view is that list.
void MoveSelected(ListRows& view, ListRows* paths, bool up);
void RemoveSelected(ListRows& view, ListRows* paths);
void SelectAllRows(ListRows& rows);

// Band height after the resize bar is released `y` pixels below it (negative: above): at most
// `most`, the room that leaves the bands below it (and so the bar itself) in the window, and never
// less than 30, which wins in a window too small for both.
inline constexpr int kMinFileBandHeight = 30;
int ResizedBandHeight(int height, int y, int most);

// The count label: the number followed by the half-width counter suffix "ｺ".
QString CountLabelText(int count);

}  // namespace logven::mainwin
