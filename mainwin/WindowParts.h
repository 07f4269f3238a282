#pragma once
// Small parts of the main window that need their own event handling.
#include <QFrame>
#include <QObject>

namespace logven::mainwin {

// The bar under the registered lists: dragging it and letting go resizes the band above.
class ResizeBar : public QFrame {
  Q_OBJECT
 public:
  explicit ResizeBar(QWidget* parent = nullptr);
 signals:
  // Any mouse button let go; y is the pointer's height relative to the bar (negative above it).
  void released(int y);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// Turns the application's tooltips on and off: while off, no hint shows anywhere.
class HintSwitch : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool shown() const { return shown_; }
  void setShown(bool on) { shown_ = on; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool shown_ = true;
};

}  // namespace logven::mainwin

namespace logven::mainwin {

// The hourglass for as long as it lives.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace logven::mainwin

#include <QValidator>

namespace logven::mainwin {

// Refuses typed or pasted text holding a character that Shift-JIS cannot hold; the refused
// character is kept for the message.
class SjisValidator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
  QString lastRefused() const { return lastRefused_; }

 private:
  mutable QString lastRefused_;
};

}  // namespace logven::mainwin

#include <QComboBox>

namespace logven::mainwin {

// A drop-down list drawn flat, with a small arrow, so that its items fit a narrow box.
class SlimComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  static constexpr int kArrowRoom = 11;  // pixels right of the text

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace logven::mainwin

namespace logven {
class TLOGVEN_VELKO;
}

namespace logven::mainwin {

// Held by a handler of the main window that lets window events run (see TLOGVEN_VELKO).
class KeepAlive {
 public:
  explicit KeepAlive(TLOGVEN_VELKO& window);
  ~KeepAlive();
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;

 private:
  TLOGVEN_VELKO& window_;
};

}  // namespace logven::mainwin

#include <string>

namespace logven::mainwin {

// A file (not a folder) at the native path.
bool IsExistingFile(const std::string& path);
// Gives the widget the input focus if it can take it.
void FocusIfPossible(QWidget* widget);

}  // namespace logven::mainwin
