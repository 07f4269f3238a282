// The installer's caption is exactly its own, and it becomes the application's title (the caption
// of the kit's boxes) without Qt's display name, which Qt would append to every window's caption.
#include <QGuiApplication>

#include "SetupFixture.h"
#include "kit/ApplicationTitle.h"
#include "setup/TLOGVEN_SETUP.h"

namespace logven::testing {
namespace {

using InstallCaption = SetupFixture;

TEST_F(InstallCaption, IsTheApplicationTitleAndQtsDisplayNameStaysUnset) {
  const QString savedName = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(QStringLiteral("setup-test"));
  {
    TLOGVEN_SETUP w(program(), RunMode::Normal);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ログベン V1．1 インスツール"));
    EXPECT_EQ(kit::ApplicationTitle(), w.windowTitle());
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("setup-test"));  // not set
  }
  QCoreApplication::setApplicationName(savedName);
}

}  // namespace
}  // namespace logven::testing
