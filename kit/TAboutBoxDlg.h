#pragma once
// TAboutBoxDlg: the version information box. The caller fills the properties before each showing.
#include "kit/KitComponent.h"

namespace logven::kit {

class TAboutBoxDlg : public KitComponent {
  Q_OBJECT
  Q_PROPERTY(QString ProductName READ ProductName WRITE setProductName)
  Q_PROPERTY(QString Version READ Version WRITE setVersion)
  Q_PROPERTY(QString Copyright READ Copyright WRITE setCopyright)
  Q_PROPERTY(QString Comment0 READ Comment0 WRITE setComment0)
  Q_PROPERTY(QString Comment1 READ Comment1 WRITE setComment1)
  Q_PROPERTY(QString Comment2 READ Comment2 WRITE setComment2)
  Q_PROPERTY(QString ReleaseLine READ ReleaseLine WRITE setReleaseLine)

 public:
  explicit TAboutBoxDlg(QObject* parent = nullptr) : KitComponent(parent) {}

  // Shows the box; true when it was closed with "Ｏ Ｋ".
  bool ShowAbout();

  QString ProductName() const { return productName_; }
  void setProductName(const QString& v) { productName_ = v; }
  QString Version() const { return version_; }
  void setVersion(const QString& v) { version_ = v; }
  // A short release date, put into the release line.
  QString Copyright() const { return copyright_; }
  void setCopyright(const QString& v) { copyright_ = v; }
  QString Comment0() const { return comment0_; }
  void setComment0(const QString& v) { comment0_ = v; }
  QString Comment1() const { return comment1_; }
  void setComment1(const QString& v) { comment1_ = v; }
  QString Comment2() const { return comment2_; }
  void setComment2(const QString& v) { comment2_ = v; }
  // The fixed wording of the release line; "%1" stands for Copyright. Empty means the built-in
  // wording (kDefaultReleaseLine).
  QString ReleaseLine() const { return releaseLine_; }
  void setReleaseLine(const QString& v) { releaseLine_ = v; }

  static const char* const kDefaultReleaseLine;

 private:
  QString productName_, version_, copyright_, comment0_, comment1_, comment2_;
  QString releaseLine_;
};

}  // namespace logven::kit
