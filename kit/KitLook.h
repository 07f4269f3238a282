#pragma once
// Look shared by the kit's forms: the font, the background colour rule and the icons, which are
// drawn by our own code.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>

class QWidget;

namespace logven::kit {

// The forms' font: a fixed-pitch Japanese gothic family of the given character height in pixels.
// The Windows "System" font does not exist here; IPAGothic, then Noto Sans Mono CJK JP stand in.
QFont KitFont(int pixelHeight = 13, bool bold = false);

// Background of every kit form: the window colour when the window-text colour is not black,
// otherwise the button-face colour.
QColor KitBackgroundColor(const QColor& windowText, const QColor& window, const QColor& buttonFace);
// The same rule on a palette (Text / Base / Button roles).
QColor KitBackgroundColor(const QPalette& palette);

// 32 x 32 pictures of 16 colours. The information icon: a blue disc, a white ring and a white "i",
// corners pure red. The question icon: a red disc, a white ring and a white "?", corners black.
QImage InfoIcon();
QImage QuestionIcon();

inline const QColor kInfoIconTransparent{255, 0, 0};
inline const QColor kQuestionIconTransparent{0, 0, 0};

// A copy of the picture in which every pixel of exactly the transparent colour has the fill colour.
QImage ReplaceColor(const QImage& picture, const QColor& transparent, const QColor& fill);

// Applies the background rule to a form: sets its Window (and Base, for read-only memos that take
// the form's colour) roles; returns the colour.
QColor ApplyKitBackground(QWidget* form);

}  // namespace logven::kit
