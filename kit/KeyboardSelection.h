#pragma once
// In the form library a list's click event fires also when the user moves its selection with the
// keyboard (arrows, Page Up/Down, Home, End, typed letters). Lists of the program that act on a
// click get the same from here.
#include <functional>

class QAbstractItemView;

namespace logven::kit {

// Calls `click` after each key press that has moved the view's current item. A current item set by
// the program itself calls nothing.
void ClickOnKeyboardSelection(QAbstractItemView* view, std::function<void()> click);

}  // namespace logven::kit
