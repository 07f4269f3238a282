/*
 * Builds the yes/no form for the question, places it by the source's frame, titles it, and returns
 * its modal result as qint16.
 */
#include "kit/TYesNoBoxDlg.h"

#include <memory>

#include "kit/Placement.h"
#include "kit/TYesNoBox.h"

namespace logven::kit {

qint16 TYesNoBoxDlg::Ask(const QString& question) {
  auto form = std::make_unique<TYesNoBox>();
  const YesNoLayout l = form->Build(question, WindowFrameExtra(source_));
  PlaceKitDialog(form.get(), l.outer, source_);
  form->setWindowTitle(CaptionOrAppTitle(title_));
  return static_cast<qint16>(form->exec());
}

}  // namespace logven::kit
