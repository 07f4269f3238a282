#pragma once
// In the form library a list's click event fires also when the user moves its selection with the
// keyboard (arrows, Page Up/Down, Home, End, typed letters). Lists of the program whose click only
// shows something (the result list's copy box) get the same from here. The folder browser's list
// does not: a click there replaces the list, so its keys move first and Enter opens.
#include <functional>

class QAbstractItemView;

namespace logven::kit {

// Calls `click` after each key press that has moved the view's current item. A current item set by
// the program itself calls nothing.
void ClickOnKeyboardSelection(QAbstractItemView* view, std::function<void()> click);

}  // namespace logven::kit
