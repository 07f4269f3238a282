#pragma once
// TYesNoBoxDlg: asks a question answered with "はい" (6) or "いいえ" (7); Escape answers 7 and the
// window's close button 2.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace logven::kit {

class TYesNoBoxDlg : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Title READ Title WRITE setTitle)
  Q_PROPERTY(QWidget* SourceHandle READ SourceHandle WRITE setSourceHandle)

 public:
  explicit TYesNoBoxDlg(QObject* parent = nullptr) : QObject(parent) {}

  qint16 Ask(const QString& question);

  QString Title() const { return title_; }
  void setTitle(const QString& v) { title_ = v; }
  QWidget* SourceHandle() const { return source_; }
  void setSourceHandle(QWidget* w) { source_ = w; }

 private:
  QString title_;
  QPointer<QWidget> source_;
};

}  // namespace logven::kit
