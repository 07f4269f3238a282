#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>

#include "platform/WindowPresence.h"

namespace logven::platform {
namespace {

TEST(WindowPresence, HeldWhileOpenGoneWhenReleased) {
  EXPECT_FALSE(windowClassExists(kMainWindowClass));
  auto first = holdWindowClass(kMainWindowClass);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(windowClassExists(kMainWindowClass));
  EXPECT_FALSE(windowClassExists(kSetupWindowClass));  // classes are apart

  auto second = holdWindowClass(kMainWindowClass);  // two windows of one class
  ASSERT_NE(second, nullptr);
  first.reset();
  EXPECT_TRUE(windowClassExists(kMainWindowClass));
  second.reset();
  EXPECT_FALSE(windowClassExists(kMainWindowClass));
}

// Check and claim are one step: while a start holds its claim, a second start finds the class open;
// an open window makes the claim fail too; a released claim leaves the class free again.
TEST(WindowPresence, ClaimedClassCountsAsOpen) {
  bool open = true;
  auto claim = claimWindowClass(kMainWindowClass, open);
  ASSERT_NE(claim, nullptr);
  EXPECT_FALSE(open);

  bool secondOpen = false;
  EXPECT_EQ(claimWindowClass(kMainWindowClass, secondOpen), nullptr);
  EXPECT_TRUE(secondOpen);
  bool otherOpen = true;
  auto other = claimWindowClass(kSetupWindowClass, otherOpen);  // classes are apart
  EXPECT_FALSE(otherOpen);
  EXPECT_NE(other, nullptr);

  auto window = holdWindowClass(kMainWindowClass);
  ASSERT_NE(window, nullptr);
  claim.reset();
  EXPECT_EQ(claimWindowClass(kMainWindowClass, open), nullptr);
  EXPECT_TRUE(open);  // the window is open now
  window.reset();
  auto again = claimWindowClass(kMainWindowClass, open);
  EXPECT_NE(again, nullptr);
  EXPECT_FALSE(open);
}

TEST(WindowPresence, NamesThatAreNoFolderAreRefused) {
  for (const char* name : {"", ".", "..", "a/b"}) {
    EXPECT_EQ(holdWindowClass(name), nullptr) << name;
    EXPECT_FALSE(windowClassExists(name)) << name;
    bool open = true;
    EXPECT_EQ(claimWindowClass(name, open), nullptr) << name;
    EXPECT_FALSE(open) << name;
  }
}

// Another process's window counts; when that process dies without cleaning up, it no longer does.
TEST(WindowPresence, SeenAcrossProcessesAndGoneAfterACrash) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto hold = holdWindowClass(kSetupWindowClass);
    char ok = hold ? '1' : '0';
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    pause();  // until killed
    _exit(0);
  }
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  EXPECT_EQ(ok, '1');
  EXPECT_TRUE(windowClassExists(kSetupWindowClass));

  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(windowClassExists(kSetupWindowClass));
}

// A program started from a window (the editor, the help viewer) must not keep that window's
// presence alive after the window is gone.
TEST(WindowPresence, StartedProgramsDoNotInheritIt) {
  auto hold = holdWindowClass(kMainWindowClass);
  ASSERT_NE(hold, nullptr);
  qint64 pid = 0;
  ASSERT_TRUE(QProcess::startDetached("/bin/sleep", {"30"}, QString(), &pid));
  hold.reset();
  EXPECT_FALSE(windowClassExists(kMainWindowClass));
  kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace
}  // namespace logven::platform
