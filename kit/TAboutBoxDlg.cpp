/*
 * ShowAbout builds a new TAboutBox for each call, places it over the source window, fills its
 * labels and caption from the properties, and runs it modally. The form is destroyed when the call
 * returns.
 */
#include "kit/TAboutBoxDlg.h"

#include <QApplication>
#include <QLabel>
#include <memory>

#include "kit/ApplicationTitle.h"
#include "kit/BoxText.h"
#include "kit/Placement.h"
#include "kit/TAboutBox.h"

namespace logven::kit {

const char* const TAboutBoxDlg::kDefaultReleaseLine = "Release %1  (C) VELKO RODA32";

namespace {

// The release line's wording: the property, else the built-in wording.
QString ReleaseWording(const QString& property) {
  return property.isEmpty() ? QString::fromUtf8(TAboutBoxDlg::kDefaultReleaseLine) : property;
}

void SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

}  // namespace

bool TAboutBoxDlg::ShowAbout() {
  auto form = std::make_unique<TAboutBox>();
  // Placed before the labels are filled; the fixed form size makes their text irrelevant to
  // placement.
  PlaceKitDialog(form.get(), form->size() + WindowFrameExtra(source_), source_);
  SetLabel(form->ProductName, AboutProductLine(productName_));
  SetLabel(form->Version, AboutVersionLine(version_));
  SetLabel(form->Copyright, AboutReleaseLine(ReleaseWording(releaseLine_), copyright_));
  SetLabel(form->Comment0, comment0_);
  SetLabel(form->Comment1, comment1_);
  SetLabel(form->Comment2, comment2_);
  form->setWindowTitle(AboutCaption(title_, ApplicationTitle()));
  const QIcon icon = QApplication::windowIcon();
  // Without an application icon, ProgramIcon stays empty.
  if (!icon.isNull()) form->ProgramIcon->setPixmap(icon.pixmap(64, 64));
  // Any other ending, such as the close button's 0, gives false.
  return form->exec() == 1;
}

}  // namespace logven::kit
