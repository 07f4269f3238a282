#pragma once
// TVelkoBoxDlg: the message box of the installer and the folder browser; one form (TVelkoBox), no
// nesting. Results: 1 "ＯＫ", 2 close button or countdown at zero.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace logven::kit {

class MessageBoxForm;

class TVelkoBoxDlg : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Title READ Title WRITE setTitle)
  Q_PROPERTY(QWidget* SourceHandle READ SourceHandle WRITE setSourceHandle)
  Q_PROPERTY(bool Timer READ Timer WRITE setTimer)
  Q_PROPERTY(int TimerCount READ TimerCount WRITE setTimerCount)
  Q_PROPERTY(bool ERTimer READ ERTimer WRITE setERTimer)
  Q_PROPERTY(int ERTimerCount READ ERTimerCount WRITE setERTimerCount)

 public:
  explicit TVelkoBoxDlg(QObject* parent = nullptr);

  qint16 ShowMsg(const QString& text);       // waits for "ＯＫ" or the close button
  qint16 ShowTimerMsg(const QString& text);  // counts down TimerCount seconds when Timer is true

  QString Title() const { return title_; }
  void setTitle(const QString& v) { title_ = v; }
  QWidget* SourceHandle() const { return source_; }
  void setSourceHandle(QWidget* w) { source_ = w; }
  bool Timer() const { return timer_; }
  void setTimer(bool v) { timer_ = v; }
  int TimerCount() const { return timerCount_; }
  void setTimerCount(int v) { timerCount_ = v; }
  // Kept for the component's stored description; no operation reads them.
  bool ERTimer() const { return erTimer_; }
  void setERTimer(bool v) { erTimer_ = v; }
  int ERTimerCount() const { return erTimerCount_; }
  void setERTimerCount(int v) { erTimerCount_ = v; }

  // The open TVelkoBox of the process (one for every component of this class), or null.
  static MessageBoxForm* openForm();

 private:
  qint16 show(int kind, bool countdownOn, int remaining, const QString& text);

  QString title_;
  QPointer<QWidget> source_;
  bool timer_ = true;
  int timerCount_ = 10;
  bool erTimer_ = true;
  int erTimerCount_ = 10;
  unsigned char kind_ = 0;
  bool countdownOn_ = false;
};

}  // namespace logven::kit
