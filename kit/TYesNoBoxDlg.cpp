#include "kit/TYesNoBoxDlg.h"

#include <memory>

#include "kit/KitInternal.h"
#include "kit/Placement.h"
#include "kit/TYesNoBox.h"

namespace logven::kit {

qint16 TYesNoBoxDlg::Ask(const QString& question) {
  auto form = std::make_unique<TYesNoBox>();
  const YesNoLayout l = form->Build(question, WindowFrameExtra(source_));
  PlaceKitDialog(form.get(), l.outer, source_);
  form->setWindowTitle(CaptionOrAppTitle(title_));

  BoxEvent event;
  event.kind = BoxKind::YesNo;
  event.operation = BoxOperation::Ask;
  event.text = question;
  event.caption = form->windowTitle();
  const auto result = static_cast<qint16>(detail::ExecWithBoxHook(*form, event));
  detail::RecordBox(RecordedBox{event.kind, event.operation, event.text, event.caption, -1, result, QString()});
  return result;
}

}  // namespace logven::kit
