#include "kit/ApplicationTitle.h"

#include <QCoreApplication>
#include <optional>

namespace logven::kit {
namespace {

std::optional<QString>& titleSlot() {
  static std::optional<QString> title;
  return title;
}

}  // namespace

QString ApplicationTitle() {
  return titleSlot().value_or(QCoreApplication::applicationName());
}

void SetApplicationTitle(const QString& title) {
  titleSlot() = title;
}

}  // namespace logven::kit
