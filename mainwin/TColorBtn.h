#pragma once
// The window's push button: a flat face in its own colour with a raised edge; pressed, it darkens
// and its caption shifts by one pixel. Drawn by us, so a caption fills the button the same way on
// every style.
#include <QAbstractButton>
#include <QColor>

namespace logven {

class TColorBtn : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TColorBtn(QWidget* parent = nullptr);

  // The face colour; invalid: the parent's background.
  QColor faceColor() const { return face_; }
  void setFaceColor(const QColor& c);
  // The caption colour; invalid: the system's window-text colour.
  QColor captionColor() const { return caption_; }
  void setCaptionColor(const QColor& c);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor face_;
  QColor caption_;
};

}  // namespace logven
