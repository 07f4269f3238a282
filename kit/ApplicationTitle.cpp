/*
 * Keeps one process-wide optional title in a function-local static. Reading falls back to the
 * application name until SetApplicationTitle stores a title, and an empty title once stored stays
 * in force.
 */
#include "kit/ApplicationTitle.h"

#include <QCoreApplication>
#include <optional>

namespace logven::kit {
namespace {

std::optional<QString>& TitleSlot() {
  static std::optional<QString> title;
  return title;
}

}  // namespace

QString ApplicationTitle() {
  return TitleSlot().value_or(QCoreApplication::applicationName());
}

void SetApplicationTitle(const QString& title) {
  TitleSlot() = title;
}

}  // namespace logven::kit
