#pragma once
// Enter (or Return) on a widget, taken before the widget sees it: what a list or tree does with its
// current row.
#include <QObject>
#include <functional>

namespace logven::mainwin {

class EnterKey : public QObject {
 public:
  // Watches widget (which owns the filter) and calls pressed for each Enter.
  static void Install(QObject* widget, std::function<void()> pressed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EnterKey(QObject* parent, std::function<void()> pressed) : QObject(parent), pressed_(std::move(pressed)) {}
  std::function<void()> pressed_;
};

}  // namespace logven::mainwin
