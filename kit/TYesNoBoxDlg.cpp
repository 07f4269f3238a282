#include "kit/TYesNoBoxDlg.h"

#include <memory>

#include "kit/KitInternal.h"
#include "kit/Placement.h"
#include "kit/TYesNoBox.h"

namespace logven::kit {

qint16 TYesNoBoxDlg::Ask(const QString& question) {
  auto form = std::make_unique<TYesNoBox>();
  const YesNoLayout l = form->build(question, windowFrameExtra(source_));
  placeKitDialog(form.get(), l.outer, source_);
  form->setWindowTitle(captionOrAppTitle(title_));

  BoxEvent event;
  event.kind = BoxKind::YesNo;
  event.operation = BoxOperation::Ask;
  event.text = question;
  event.caption = form->windowTitle();
  const auto result = static_cast<qint16>(detail::execWithBoxHook(*form, event));
  detail::recordBox(RecordedBox{event.kind, event.operation, event.text, event.caption, -1, result, QString()});
  return result;
}

}  // namespace logven::kit
