/*
 * Edits the registered-file list's rows with their selection: ListRows keeps items and flags as
 * parallel vectors, and MoveSelected and RemoveSelected walk the view from the bottom up, changing
 * the full-path list at the same indexes when it is given.
 */
#include "mainwin/FileListRules.h"

#include <algorithm>

namespace logven::mainwin {

void ListRows::append(std::string item, bool isSelected) {
  items.push_back(std::move(item));
  selected.push_back(isSelected);
}

void ListRows::insert(int index, std::string item, bool isSelected) {
  items.insert(items.begin() + index, std::move(item));
  selected.insert(selected.begin() + index, isSelected);
}

void ListRows::erase(int index) {
  items.erase(items.begin() + index);
  selected.erase(selected.begin() + index);
}

bool ListRows::AnySelected() const {
  return std::find(selected.begin(), selected.end(), true) != selected.end();
}

std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void MoveSelected(ListRows& view, ListRows* paths, bool up) {
  if (view.count() == 0) return;
  std::vector<std::string> moved;  // bottom-most selected entry first
  int p = 0;
  for (int i = view.count() - 1; i >= 0; --i) {
    if (!view.selected[i]) continue;
    if (paths) {
      moved.push_back(paths->items[i]);
      paths->erase(i);
    } else {
      moved.push_back(view.items[i]);
    }
    view.erase(i);
    p = i;
  }
  // p is the top-most selected index; e.g. A B C D with B, C selected, moved up: p=1 becomes 0 and
  // inserting C then B at 0 gives B C A D; moved down, p=2 equals the count, so C is appended and
  // B inserted before it: A D B C.
  p += up ? -1 : 1;
  p = std::clamp(p, 0, view.count());
  // Inserting each at the same place stacks them back into their old order.
  for (const auto& path : moved) {
    const std::string shown = paths ? FileNamePart(path) : path;
    if (p >= view.count()) {
      view.append(shown);
      if (paths) paths->append(path);
    } else {
      view.insert(p, shown);
      if (paths) paths->insert(p, path);
    }
    view.selected[p] = true;
  }
}

void RemoveSelected(ListRows& view, ListRows* paths) {
  for (int i = view.count() - 1; i >= 0; --i) {
    if (!view.selected[i]) continue;
    view.erase(i);
    if (paths) paths->erase(i);
  }
}

void SelectAllRows(ListRows& rows) {
  std::fill(rows.selected.begin(), rows.selected.end(), true);
}

int ResizedBandHeight(int height, int y, int most) {
  // E.g. height 100, y -80: 20 is raised to 30, even past most.
  return std::max(kMinFileBandHeight, std::min(height + y, most));
}

QString CountLabelText(int count) {
  return QString::number(count) + QChar(0xFF7A);
}

}  // namespace logven::mainwin
