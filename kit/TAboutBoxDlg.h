#pragma once
// TAboutBoxDlg: the version information box. The caller fills the properties before each showing.
#include "kit/KitComponent.h"

namespace logven::kit {

class TAboutBoxDlg : public KitComponent {
  Q_OBJECT
  Q_PROPERTY(QString ProductName READ ProductName WRITE SetProductName)
  Q_PROPERTY(QString Version READ Version WRITE SetVersion)
  Q_PROPERTY(QString Copyright READ Copyright WRITE SetCopyright)
  Q_PROPERTY(QString Comment0 READ Comment0 WRITE SetComment0)
  Q_PROPERTY(QString Comment1 READ Comment1 WRITE SetComment1)
  Q_PROPERTY(QString Comment2 READ Comment2 WRITE SetComment2)
  Q_PROPERTY(QString ReleaseLine READ ReleaseLine WRITE SetReleaseLine)

 public:
  explicit TAboutBoxDlg(QObject* parent = nullptr) : KitComponent(parent) {}

  // Shows the box; true when it was closed with "Ｏ Ｋ".
  bool ShowAbout();

  QString ProductName() const { return productName_; }
  void SetProductName(const QString& v) { productName_ = v; }
  QString Version() const { return version_; }
  void SetVersion(const QString& v) { version_ = v; }
  // A short release date, put into the release line.
  QString Copyright() const { return copyright_; }
  void SetCopyright(const QString& v) { copyright_ = v; }
  QString Comment0() const { return comment0_; }
  void SetComment0(const QString& v) { comment0_ = v; }
  QString Comment1() const { return comment1_; }
  void SetComment1(const QString& v) { comment1_ = v; }
  QString Comment2() const { return comment2_; }
  void SetComment2(const QString& v) { comment2_ = v; }
  // The fixed wording of the release line; "%1" stands for Copyright. Empty means the built-in
  // wording (kDefaultReleaseLine).
  QString ReleaseLine() const { return releaseLine_; }
  void SetReleaseLine(const QString& v) { releaseLine_ = v; }

  static const char* const kDefaultReleaseLine;

 private:
  QString productName_, version_, copyright_, comment0_, comment1_, comment2_;
  QString releaseLine_;
};

}  // namespace logven::kit
