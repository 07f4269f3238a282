#include "platform/DesktopApplication.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include "platform/FileSettingsStore.h"

namespace logven::platform {

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/logven/icons/hicolor/%1x%1/apps/logven.png").arg(size), QSize(size, size));
  return icon;
}

std::string qtSettingsFolder() {
  return FileSettingsStore::configHome() + "/VELKO RODA32";
}

void prepareDesktopApplication() {
  const QString qtSettings = QString::fromStdString(qtSettingsFolder());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qtSettings);
  // The program speaks Japanese whatever the user's locale says: Qt's texts follow it.
  auto* qtTexts = new QTranslator(QCoreApplication::instance());
  if (qtTexts->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qtTexts);
  else
    delete qtTexts;
  QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace logven::platform
