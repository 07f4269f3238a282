/*
 * Tests the folder browser that TDIROPENDLG::Execute opens, over a fixed tree built fresh in a
 * temporary folder for each test. The browse helper sets the start folder, installs a folder hook
 * that hands the filled TDIRVIEWForm to a test lambda, and returns from Execute whatever folder
 * that lambda returns. Inside the lambda, tests click list rows by setting the current row and
 * calling ListBox1Click, or call ChangeDrive directly, then read the two lists, the labels and the
 * current folder fields. Error reports go through Velko boxes, which the base hook answers at once
 * and which velkoMessages collects from the recorded boxes.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <unistd.h>

#include "box_test_support.h"
#include "kit/TDIROPENDLG.h"
#include "kit/TDIRVIEWForm.h"
#include "platform/SystemFolders.h"
#include "temp_home.h"

namespace logven::kit {
namespace {

using testing::KitWindowTest;
using testing::onceRunning;

// A tree of folders and files under a fresh temporary folder:
//   base/a/b/{sub1, Sub2, .hidden}  with files x.txt, .dotfile, noext, Y.LOG
//   base/表
class FolderBrowserTest : public KitWindowTest {
 protected:
  void SetUp() override {
    KitWindowTest::SetUp();
    // Every test gets its own empty folder, so names and file counts below are exact.
    base = QString::fromStdString(logven::testing::makeTempDir("browse"));
    QDir d(base);
    ASSERT_TRUE(d.mkpath("a/b/sub1"));
    ASSERT_TRUE(d.mkpath("a/b/Sub2"));
    ASSERT_TRUE(d.mkpath("a/b/.hidden"));
    ASSERT_TRUE(d.mkpath(QStringLiteral("表")));
    for (const char* f : {"x.txt", ".dotfile", "noext", "Y.LOG"})
      logven::testing::writeFile((base + "/a/b/" + f).toStdString(), "data");
    // Velko boxes of the browser answer at once as if their countdown had run out.
    setBoxHook([](const BoxEvent& e) -> std::optional<int> {
      if (e.kind == BoxKind::Velko) return 2;
      return std::nullopt;
    });
  }

  // Collects the row texts in display order, so a whole list compares against one QStringList.
  QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }

  // Runs Execute starting in `dir` and calls `inspect` on the filled browser; the browser then
  // returns the folder that `inspect` gives.
  QString browse(const QString& dir, std::function<QString(TDIRVIEWForm*)> inspect) {
    TDIROPENDLG dlg;
    dlg.setDirectory(dir);
    int inspected = 0;
    // The lambda's string becomes Execute's result. When the dialog is not a TDIRVIEWForm, the
    // hook records a failure and answers with an empty text.
    setFolderHook([&](const BoxEvent& e) -> std::optional<QString> {
      auto* form = qobject_cast<TDIRVIEWForm*>(e.dialog);
      EXPECT_NE(form, nullptr);
      ++inspected;
      return form ? inspect(form) : QString();
    });
    const QString result = dlg.Execute();
    // The hook must run exactly once per Execute; a second run would mean the browser was shown
    // twice.
    EXPECT_EQ(inspected, 1);
    return result;
  }

  // Keeps only Velko boxes, in the order shown, dropping the DirOpen record that Execute adds.
  QStringList velkoMessages() {
    QStringList out;
    for (const RecordedBox& r : recordedBoxes())
      if (r.kind == BoxKind::Velko) out << r.text;
    return out;
  }

  QString base;
};

TEST_F(FolderBrowserTest, ListsPathLevelsSubfoldersAndFiles) {
  const QString start = base + "/a/b";
  // The path levels are "/" followed by each component. With a base of /t, start /t/a/b lists "/",
  // "t", "a", "b" and CurrentIndex is 3.
  QStringList levels = start.split('/', Qt::SkipEmptyParts);
  levels.prepend("/");
  const QString result = browse(start, [&](TDIRVIEWForm* f) {
    const QStringList listed = items(f->ListBox1);
    // Subfolders follow the levels sorted without regard to case, which is why sub1 comes before
    // Sub2.
    EXPECT_EQ(listed, (levels + QStringList{"sub1", "Sub2"}));  // the hidden folder is left out
    EXPECT_EQ(f->CurrentIndex, levels.size() - 1);
    EXPECT_EQ(f->ListBox1->currentRow(), f->CurrentIndex);
    for (int i = 0; i < f->ListBox1->count(); ++i) {
      // Each level is indented by its own depth, and every subfolder sits one step deeper than the
      // last level.
      const int expectedIndent = i < levels.size() ? i : levels.size();
      EXPECT_EQ(f->ListBox1->item(i)->data(kIndentRole).toInt(), expectedIndent) << i;
      const QImage picture = f->ListBox1->item(i)->data(kPictureRole).value<QImage>();
      EXPECT_EQ(picture, i < levels.size() ? TDIRVIEWForm::OpenFolderPicture()
                                           : TDIRVIEWForm::ClosedFolderPicture()) << i;
    }
    // The count covers levels and subfolders together, so it equals the full length of ListBox1.
    EXPECT_EQ(f->Label19->text(), QString::number(listed.size()) + QStringLiteral("ｺ"));
    // hidden files are listed; the list is sorted without regard to case
    EXPECT_EQ(items(f->ListBox4), (QStringList{".dotfile", "noext", "x.txt", "Y.LOG"}));
    EXPECT_EQ(f->Label1->text(), QStringLiteral(" 4ｺ"));
    EXPECT_EQ(f->Label2->text(), start);
    EXPECT_EQ(f->CurrentFolder, start);
    EXPECT_EQ(f->ListedFolder, start);
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" フォルダーの参照")));
    return f->Label2->text();
  });
  EXPECT_EQ(result, start);
  ASSERT_FALSE(recordedBoxes().empty());
  EXPECT_EQ(recordedBoxes().back().kind, BoxKind::DirOpen);
  EXPECT_EQ(recordedBoxes().back().folder, start);
}

TEST_F(FolderBrowserTest, ClickingALevelOrASubfolderOpensIt) {
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    // One row above the current level is the parent folder a.
    const int levelA = f->CurrentIndex - 1;
    f->ListBox1->setCurrentRow(levelA);
    f->ListBox1Click();
    EXPECT_EQ(f->CurrentFolder, base + "/a");
    EXPECT_EQ(f->Label2->text(), base + "/a");
    EXPECT_EQ(f->ListBox1->item(f->CurrentIndex)->text(), QStringLiteral("a"));
    // After opening a, only its one subfolder b follows the current level, and a holds no files,
    // so the file list and its count are empty.
    EXPECT_EQ(items(f->ListBox1).mid(f->CurrentIndex + 1), QStringList{"b"});
    EXPECT_EQ(f->ListBox4->count(), 0);
    EXPECT_EQ(f->Label1->text(), QStringLiteral(" 0ｺ"));

    f->ListBox1->setCurrentRow(f->CurrentIndex + 1);  // b, one level deeper
    f->ListBox1Click();
    f->ListBox1->setCurrentRow(f->CurrentIndex + 2);  // Sub2
    f->ListBox1Click();
    EXPECT_EQ(f->CurrentFolder, base + "/a/b/Sub2");
    f->ListBox1->setCurrentRow(0);  // the root
    f->ListBox1Click();
    EXPECT_EQ(f->CurrentFolder, QStringLiteral("/"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("/"));
    EXPECT_EQ(f->CurrentIndex, 0);
    return QString();
  });
  // Folders that exist open without any error box.
  EXPECT_TRUE(velkoMessages().isEmpty());
}

TEST_F(FolderBrowserTest, FolderEndingInDoubleByteCharacterIsOneLevel) {
  const QString start = base + QStringLiteral("/表");
  const QString result = browse(start, [&](TDIRVIEWForm* f) {
    // The last component 表 is a single row, and the row above it is the base folder's own name.
    EXPECT_EQ(f->ListBox1->item(f->CurrentIndex)->text(), QStringLiteral("表"));
    EXPECT_EQ(f->ListBox1->item(f->CurrentIndex - 1)->text(), QFileInfo(base).fileName());
    return f->Label2->text();
  });
  EXPECT_EQ(result, start);
}

TEST_F(FolderBrowserTest, RootOfADriveIsOneLevelWithItsSeparator) {
  browse("/", [&](TDIRVIEWForm* f) {
    EXPECT_EQ(f->ListBox1->item(0)->text(), QStringLiteral("/"));
    EXPECT_EQ(f->CurrentIndex, 0);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("/"));
    return QString();
  });
}

TEST_F(FolderBrowserTest, MissingStartFolderOpensTheProgramsFolder) {
  const QString own = QString::fromStdString(platform::executableFolder());
  // A start folder that does not exist falls back to the program's own folder.
  browse(base + "/no/such/folder", [&](TDIRVIEWForm* f) {
    EXPECT_EQ(f->CurrentFolder, own);
    return QString();
  });
}

TEST_F(FolderBrowserTest, CancelEscapeAndCloseButtonReturnEmptyText) {
  enum class Act { Cancel, Escape, Close, Set };
  // Button1 cancels and Button2 sets. Only Set returns the start folder; the other three return an
  // empty text.
  for (Act act : {Act::Cancel, Act::Escape, Act::Close, Act::Set}) {
    TDIROPENDLG dlg;
    dlg.setDirectory(base + "/a");
    setFolderHook([&](const BoxEvent& e) -> std::optional<QString> {
      onceRunning(e.dialog, [act](QDialog* box) {
        auto* f = static_cast<TDIRVIEWForm*>(box);
        switch (act) {
          case Act::Cancel: f->Button1->click(); break;
          case Act::Close: f->close(); break;
          case Act::Set: f->Button2->click(); break;
          case Act::Escape: {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(f, &esc);
            break;
          }
        }
      });
      return std::nullopt;
    });
    EXPECT_EQ(dlg.Execute(), act == Act::Set ? base + "/a" : QString()) << static_cast<int>(act);
  }
}

TEST_F(FolderBrowserTest, FolderThatCannotBeEnteredIsReportedAndTheDriveRootOpens) {
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    // sub1 is removed after the lists were filled, so its row is still there to click.
    EXPECT_TRUE(QDir(base + "/a/b/sub1").removeRecursively());
    const int sub1 = static_cast<int>(items(f->ListBox1).indexOf("sub1"));
    f->ListBox1->setCurrentRow(sub1);
    f->ListBox1Click();
    EXPECT_EQ(velkoMessages(),
              QStringList{QStringLiteral("フォルダー・エラー発生\nエラーを回避してみます。")});
    // The first recorded box is this error report, shown through the timed-message operation.
    EXPECT_EQ(recordedBoxes().front().operation, BoxOperation::ShowTimerMsg);
    // On the error the browser falls back to the root of the drive holding the base folder.
    const QString root = f->DriveOf(base);
    EXPECT_EQ(f->CurrentFolder, root);
    EXPECT_EQ(f->Label2->text(), root);
    return QString();
  });
}

TEST_F(FolderBrowserTest, FolderWithoutPermissionIsReportedLikeAMissingOne) {
  // The superuser can enter a folder with no permissions, so the error path would not be reached.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold back the superuser";
  const QString locked = base + "/a/b/sub1";
  // Clearing every permission makes sub1 impossible to enter while it still exists and is listed.
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    f->ListBox1->setCurrentRow(static_cast<int>(items(f->ListBox1).indexOf("sub1")));
    f->ListBox1Click();
    EXPECT_EQ(velkoMessages(),
              QStringList{QStringLiteral("フォルダー・エラー発生\nエラーを回避してみます。")});
    EXPECT_EQ(f->CurrentFolder, f->DriveOf(base));
    return QString();
  });
  // Gives the owner its rights back so the temporary tree can be removed afterwards.
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FolderBrowserTest, DriveThatDoesNotAnswerIsReportedAndTheLastFolderComesBack) {
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    // A path that does not exist stands for a drive that does not answer.
    f->ChangeDrive(base + "/volume-that-is-gone");
    EXPECT_EQ(velkoMessages(),
              QStringList{QStringLiteral("ドライブ・エラー発生\n元のドライブに戻します")});
    EXPECT_EQ(f->CurrentFolder, base + "/a/b");
    EXPECT_EQ(f->ListedFolder, base + "/a/b");
    // The drive list's selection goes back to the drive of the folder that was open before.
    const int row = f->ComboBox2->currentIndex();
    EXPECT_EQ(f->ComboBox2->itemData(row, kRootRole).toString(), f->DriveOf(base));
    return QString();
  });
}

TEST_F(FolderBrowserTest, WhenNoDriveAnswersTheRecoveryGivesUpWithItsMessage) {
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    // Replacing the probe makes every drive fail, including the ones the recovery itself tries.
    f->DriveAnswers = [](const QString&) { return false; };
    // The drive fails, then the recovery's own tries (the Windows drive's root, the last folder)
    // fail as well; the browser gives up instead of going round for ever.
    f->ChangeDrive(f->DriveOf(f->ListedFolder));
    // One drive-error report appears for the failed drive and one for each failed recovery try,
    // then the give-up message ends the sequence.
    const QString driveError = QStringLiteral("ドライブ・エラー発生\n元のドライブに戻します");
    EXPECT_EQ(velkoMessages(),
              (QStringList{driveError, driveError, driveError,
                           QStringLiteral("エラー回避に失敗しました\n別のドライブか、フォルダーを選択してみて下さい")}));
    EXPECT_EQ(f->ListedFolder, base + "/a/b");  // the lists stay as they were
    EXPECT_EQ(items(f->ListBox4).size(), 4);
    return QString();
  });
}

TEST_F(FolderBrowserTest, DriveListHoldsTheRootWithPictureAndTheProgramsDriveIsSelected) {
  browse(base, [&](TDIRVIEWForm* f) {
    // The root "/" is always among the drives, found by its root role rather than its shown text.
    EXPECT_GE(f->ComboBox2->findData(QStringLiteral("/"), kRootRole), 0);
    for (int i = 0; i < f->ComboBox2->count(); ++i) {
      const QImage picture = f->ComboBox2->itemData(i, kPictureRole).value<QImage>();
      // Every entry's picture is 16 by 9, and its text begins with that entry's root path.
      EXPECT_EQ(picture.size(), QSize(16, 9));
      EXPECT_TRUE(f->ComboBox2->itemText(i).startsWith(f->ComboBox2->itemData(i, kRootRole).toString()));
    }
    const int row = f->ComboBox2->currentIndex();  // GoToFolder selected the start folder's drive
    EXPECT_EQ(f->ComboBox2->itemData(row, kRootRole).toString(), f->DriveOf(base));
    // the selected drive carries its volume name in brackets
    EXPECT_TRUE(f->ComboBox2->itemText(row).contains('['));
    return QString();
  });
}

TEST_F(FolderBrowserTest, RememberDrivePathKeepsOneFolderPerDrive) {
  browse(base, [&](TDIRVIEWForm* f) {
    // Clearing first leaves only what the two calls below add.
    f->DriveFolders.clear();
    f->RememberDrivePath(base + "/a");
    f->RememberDrivePath(base + "/a/b");
    // Both folders are on the same drive, so the second replaces the first instead of adding an
    // entry.
    EXPECT_EQ(f->DriveFolders, QStringList{base + "/a/b"});
    return QString();
  });
}

}  // namespace
}  // namespace logven::kit
