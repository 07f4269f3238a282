#pragma once
// TYesNoBoxDlg: asks a question answered with "はい" (6) or "いいえ" (7); Escape answers 7 and the
// window's close button 2.
#include "kit/KitComponent.h"

namespace logven::kit {

class TYesNoBoxDlg : public KitComponent {
  Q_OBJECT

 public:
  explicit TYesNoBoxDlg(QObject* parent = nullptr) : KitComponent(parent) {}

  qint16 Ask(const QString& question);
};

}  // namespace logven::kit
