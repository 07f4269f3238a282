/*
 * Attaches an event filter to the view that compares the current item before and after the view
 * has handled each key press. ClickOnKeyboardSelection only creates the watcher, which is a child
 * of the view and goes away with it.
 */
#include "kit/KeyboardSelection.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

namespace logven::kit {
namespace {

class KeySelectionWatch : public QObject {
 public:
  KeySelectionWatch(QAbstractItemView* view, std::function<void()> click)
      : QObject(view), view_(view), click_(std::move(click)) {
    view->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
      // The view moves its current item while it handles the key; look once it has.
      const QPersistentModelIndex before = view_->currentIndex();
      // The check is deferred by a zero timer because the filter runs before the view moves its
      // current item. The QPointer stops the check if the view is gone by then.
      QTimer::singleShot(0, this, [this, before] {
        if (view_ && QPersistentModelIndex(view_->currentIndex()) != before) click_();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QAbstractItemView> view_;
  std::function<void()> click_;
};

}  // namespace

void ClickOnKeyboardSelection(QAbstractItemView* view, std::function<void()> click) {
  new KeySelectionWatch(view, std::move(click));
}

}  // namespace logven::kit
