#pragma once
// Parts shared by the message box forms and the yes/no form: the memo that shows the text, and the
// icon that is redrawn in the box's colour.
#include <QColor>
#include <QImage>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace logven::kit {

// A read-only memo without frame or scroll bars, showing the form's colour.
QPlainTextEdit* MakeMemo(QWidget* parent);
// Shows the memo text; a carriage return before a line feed belongs to the line end.
void FillMemo(QPlainTextEdit* memo, const QString& memoText);
// The line height that the memo's font needs, used to measure messages.
int MemoLineHeight(const QPlainTextEdit* memo);

// The invisible label that measures the message, named "Msg".
QLabel* MakeMeasureLabel(QWidget* parent);

// The icon of a box: its source picture and its transparent colour.
class BoxIcon {
 public:
  BoxIcon(QImage source, QColor transparent);
  const QImage& source() const { return source_; }
  // The two pictures of a form at left 16, top 16: "Image1" as shown, and the invisible "Image2"
  // holding the source bitmap.
  void MakeLabels(QWidget* parent, QLabel*& image1, QLabel*& image2) const;
  // Draws the icon into the label with the transparent colour shown as `fill`; only when the
  // colour changed since the last call.
  void paint(QLabel* image1, const QColor& fill);

 private:
  QImage source_;
  QColor transparent_;
  QColor lastFill_;
};

}  // namespace logven::kit
