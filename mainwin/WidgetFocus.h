#pragma once
class QWidget;

namespace logven::mainwin {

// Gives the widget the input focus if it can take it.
void FocusIfPossible(QWidget* widget);

}  // namespace logven::mainwin
