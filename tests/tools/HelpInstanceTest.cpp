// One help viewer per user: a later start of the real logven-help hands its request to the viewer
// that runs and ends; the running viewer shows the page asked for.
#include "HelpInstance.h"
#include "HelpWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTabWidget>

using namespace logven::help;

namespace {

const QString kProgram = QStringLiteral(LOGVEN_BIN_DIR "/logven-help");
const QString kHelpFile = QStringLiteral(LOGVEN_BIN_DIR "/LOGVEN.HLP");

// Lets events run until the process ends or the time is up; true when it ended by itself.
bool runUntilFinished(QProcess& process, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (process.state() != QProcess::NotRunning && clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    process.waitForFinished(20);
  }
  return process.state() == QProcess::NotRunning;
}

bool waitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(HelpInstance, LaterStartHandsItsRequestToTheRunningViewer) {
  HelpWindow window;
  QString shownFile;
  ASSERT_TRUE(showRequest(window, requestArgs({kHelpFile}, QString()), shownFile));
  EXPECT_EQ(window.currentSection(), 0);
  int requests = 0;
  HelpServer server([&](const QStringList& arguments, const QString& folder) {
    ++requests;
    showRequest(window, requestArgs(arguments, folder), shownFile);
  });
  ASSERT_TRUE(server.listen());

  QProcess later;
  later.start(kProgram, {QStringLiteral("--index"), kHelpFile});
  ASSERT_TRUE(runUntilFinished(later, 20000)) << "the later start kept running";
  EXPECT_EQ(later.exitCode(), 0);
  EXPECT_EQ(requests, 1);
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("Tabs"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->currentIndex(), 1);  // the keyword index

  QProcess onHelp;
  onHelp.setWorkingDirectory(QFileInfo(kHelpFile).path());
  onHelp.start(kProgram, {QStringLiteral("--help-on-help"), QStringLiteral("LOGVEN.HLP")});  // relative name
  ASSERT_TRUE(runUntilFinished(onHelp, 20000));
  EXPECT_EQ(requests, 2);
  EXPECT_NE(window.currentSection(), 0);
  EXPECT_EQ(shownFile, kHelpFile);  // the same file: not loaded again
}

// Two real viewers: the second start ends at once, the first goes on.
TEST(HelpInstance, SecondRealViewerEndsAndTheFirstRuns) {
  QProcess first;
  first.start(kProgram, {kHelpFile});
  ASSERT_TRUE(first.waitForStarted(10000));
  ASSERT_TRUE(waitUntil([] { return QFileInfo::exists(helpServerName()); }, 20000))
      << "the first viewer took no socket";

  QProcess second;
  second.start(kProgram, {QStringLiteral("--index"), kHelpFile});
  const bool ended = runUntilFinished(second, 20000);
  if (!ended) second.kill();
  EXPECT_TRUE(ended) << "a second viewer opened";
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished(5000);
  QLocalServer::removeServer(helpServerName());  // the killed viewer's socket
}

}  // namespace
