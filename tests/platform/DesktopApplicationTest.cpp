#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "platform/DesktopApplication.h"
#include "platform/FileSettingsStore.h"

namespace logven::platform {
namespace {

// Every window program starts with this: the program's icon on its windows and Qt's own texts in
// Japanese.
TEST(DesktopApplication, GivesTheProgramsIconAndJapaneseQtTexts) {
  prepareDesktopApplication();
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
  EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  ASSERT_NE(lookIn, nullptr);
  EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Open"));
  EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// Qt's file dialog keeps the folders it visited in Qt's own settings: they go beside the program's
// settings, where the uninstall takes them away, not into the file that every Qt program shares.
TEST(DesktopApplication, KeepsQtsOwnSettingsWithTheProgramsSettings) {
  prepareDesktopApplication();
  const QString shared = QString::fromStdString(FileSettingsStore::configHome()) + "/QtProject.conf";
  const QString own = QString::fromStdString(qtSettingsFolder()) + "/" + kQtSettingsFile;
  QFile::remove(shared);
  QFile::remove(own);
  {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(QDir::tempPath());
  }
  EXPECT_TRUE(QFileInfo::exists(own));
  EXPECT_FALSE(QFileInfo::exists(shared));
  EXPECT_EQ(qtSettingsFolder(), FileSettingsStore::configHome() + "/VELKO RODA32");
}

}  // namespace
}  // namespace logven::platform
