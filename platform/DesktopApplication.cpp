/*
 * Sets up a Qt window program after its application object exists: points Qt's user-scope settings
 * at a folder under the config home, installs Qt's Japanese translations when they load, and gives
 * every window the program's icon. It also hands the launcher a function that finds the program's
 * main window when asked. viewerPosition turns a viewer's origin into a screen rectangle and asks
 * placeBeside for a top-left point inside the detected work area.
 */
#include "platform/DesktopApplication.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <QWindow>

#include "identity/ProgramIdentity.h"
#include "platform/Launcher.h"
#include "platform/ScreenWorkArea.h"

#include "platform/FileSettingsStore.h"

namespace logven::platform {
namespace {

// The window with the focus, else the first shown window that is no dialog, tool or popup.
std::optional<ScreenRect> programWindow() {
  // A window counts only when it is non-null, visible and of plain Qt::Window type, which excludes
  // dialogs, tools and popups.
  auto isMain = [](const QWindow* w) { return w && w->isVisible() && w->type() == Qt::Window; };
  const QWindow* window = isMain(QGuiApplication::focusWindow()) ? QGuiApplication::focusWindow() : nullptr;
  for (const QWindow* w : QGuiApplication::topLevelWindows())
    if (!window && isMain(w)) window = w;
  if (!window) return std::nullopt;
  const QRect r = window->frameGeometry();
  // Right and bottom are left plus width and top plus height: left 100 and width 800 give right
  // 900.
  return ScreenRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/logven/icons/hicolor/%1x%1/apps/logven.png").arg(size), QSize(size, size));
  return icon;
}

std::string qtSettingsFolder() {
  return FileSettingsStore::configHome() + "/" + ProgramIdentity::kVendor;
}

void prepareDesktopApplication() {
  const QString qtSettings = QString::fromStdString(qtSettingsFolder());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings);
  // Both formats get the same folder, so Qt's settings land there whichever format Qt uses.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qtSettings);
  // The program speaks Japanese whatever the user's locale says: Qt's texts follow it.
  auto* qtTexts = new QTranslator(QCoreApplication::instance());
  // The translator's parent is the application, so it lives as long as the application; when the
  // file fails to load, it is deleted and Qt's texts stay untranslated.
  if (qtTexts->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qtTexts);
  else
    delete qtTexts;
  QGuiApplication::setWindowIcon(ProgramIcon());
  // A function rather than a rectangle, so the launcher learns the window's place at the moment it
  // starts a viewer.
  setLaunchOrigin(programWindow);
}

QPoint viewerPosition(QSize outer, const ViewerOrigin& origin) {
  WorkAreaState area;
  DetectWorkArea(area);
  const ScreenRect from{origin.left, origin.top, origin.left + origin.width, origin.top + origin.height};
  const DialogPosition at = placeBeside(outer.width(), outer.height(), from, origin.started, area);
  return QPoint(at.x, at.y);
}

}  // namespace logven::platform
