#pragma once
// Published properties that every component of the kit has: the caption of the window it shows and
// the window that window stands over.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace logven::kit {

class KitComponent : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Title READ Title WRITE SetTitle)
  Q_PROPERTY(QWidget* SourceHandle READ SourceHandle WRITE SetSourceHandle)

 public:
  explicit KitComponent(QObject* parent = nullptr) : QObject(parent) {}

  // Caption (or its first part); empty means the application's title.
  QString Title() const { return title_; }
  void SetTitle(const QString& v) { title_ = v; }
  // Window over whose centre the box stands; null means the application's main window.
  QWidget* SourceHandle() const { return source_; }
  void SetSourceHandle(QWidget* w) { source_ = w; }

 protected:
  QString title_;
  QPointer<QWidget> source_;
};

}  // namespace logven::kit
