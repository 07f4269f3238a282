#include <sys/stat.h>
#include <unistd.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>

#include "BoxTestSupport.h"
#include "TempHome.h"
#include "Unprivileged.h"
#include "kit/TDIROPENDLG.h"
#include "kit/TDIRVIEWForm.h"
#include "platform/PathText.h"
#include "platform/SystemFolders.h"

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
    base = QString::fromStdString(logven::testing::makeTempDir("browse"));
    QDir d(base);
    ASSERT_TRUE(d.mkpath("a/b/sub1"));
    ASSERT_TRUE(d.mkpath("a/b/Sub2"));
    ASSERT_TRUE(d.mkpath("a/b/.hidden"));
    ASSERT_TRUE(d.mkpath(QStringLiteral("表")));
    for (const char* f : {"x.txt", ".dotfile", "noext", "Y.LOG"})
      logven::testing::writeFile((base + "/a/b/" + f).toStdString(), "data");
    // Velko boxes of the browser answer at once as if their countdown had run out.
    SetBoxHook([](const BoxEvent& e) -> std::optional<int> {
      if (e.kind == BoxKind::Velko) return 2;
      return std::nullopt;
    });
  }

  QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }

  // Runs Execute starting in `dir` and calls `inspect` on the filled browser; the browser then
  // returns the folder that `inspect` gives.
  QString browse(const QString& dir, std::function<QString(TDIRVIEWForm*)> inspect) {
    TDIROPENDLG dlg;
    dlg.SetDirectory(dir);
    int inspected = 0;
    SetFolderHook([&](const BoxEvent& e) -> std::optional<QString> {
      auto* form = qobject_cast<TDIRVIEWForm*>(e.dialog);
      EXPECT_NE(form, nullptr);
      ++inspected;
      return form ? inspect(form) : QString();
    });
    const QString result = dlg.Execute();
    EXPECT_EQ(inspected, 1);
    return result;
  }

  QStringList velkoMessages() {
    QStringList out;
    for (const RecordedBox& r : RecordedBoxes())
      if (r.kind == BoxKind::Velko) out << r.text;
    return out;
  }

  QString base;
};

TEST_F(FolderBrowserTest, ListsPathLevelsSubfoldersAndFiles) {
  const QString start = base + "/a/b";
  QStringList levels = start.split('/', Qt::SkipEmptyParts);
  levels.prepend("/");
  const QString result = browse(start, [&](TDIRVIEWForm* f) {
    const QStringList listed = items(f->ListBox1);
    EXPECT_EQ(listed, (levels + QStringList{"sub1", "Sub2"}));  // the hidden folder is left out
    EXPECT_EQ(f->CurrentIndex, levels.size() - 1);
    EXPECT_EQ(f->ListBox1->currentRow(), f->CurrentIndex);
    for (int i = 0; i < f->ListBox1->count(); ++i) {
      const int expectedIndent = i < levels.size() ? i : levels.size();
      EXPECT_EQ(f->ListBox1->item(i)->data(kIndentRole).toInt(), expectedIndent) << i;
      const QImage picture = f->ListBox1->item(i)->data(kPictureRole).value<QImage>();
      EXPECT_EQ(picture, i < levels.size() ? TDIRVIEWForm::OpenFolderPicture() : TDIRVIEWForm::ClosedFolderPicture())
          << i;
    }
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
  ASSERT_FALSE(RecordedBoxes().empty());
  EXPECT_EQ(RecordedBoxes().back().kind, BoxKind::DirOpen);
  EXPECT_EQ(RecordedBoxes().back().folder, start);
}

TEST_F(FolderBrowserTest, ClickingALevelOrASubfolderOpensIt) {
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    const int levelA = f->CurrentIndex - 1;
    f->ListBox1->setCurrentRow(levelA);
    f->ListBox1Click();
    EXPECT_EQ(f->CurrentFolder, base + "/a");
    EXPECT_EQ(f->Label2->text(), base + "/a");
    EXPECT_EQ(f->ListBox1->item(f->CurrentIndex)->text(), QStringLiteral("a"));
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
  EXPECT_TRUE(velkoMessages().isEmpty());
}

TEST_F(FolderBrowserTest, FolderEndingInDoubleByteCharacterIsOneLevel) {
  const QString start = base + QStringLiteral("/表");
  const QString result = browse(start, [&](TDIRVIEWForm* f) {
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
  browse(base + "/no/such/folder", [&](TDIRVIEWForm* f) {
    EXPECT_EQ(f->CurrentFolder, own);
    return QString();
  });
}

TEST_F(FolderBrowserTest, CancelEscapeAndCloseButtonReturnEmptyText) {
  enum class Act { Cancel, Escape, Close, Set };
  for (Act act : {Act::Cancel, Act::Escape, Act::Close, Act::Set}) {
    TDIROPENDLG dlg;
    dlg.SetDirectory(base + "/a");
    SetFolderHook([&](const BoxEvent& e) -> std::optional<QString> {
      onceRunning(e.dialog, [act](QDialog* box) {
        auto* f = static_cast<TDIRVIEWForm*>(box);
        switch (act) {
          case Act::Cancel:
            f->Button1->click();
            break;
          case Act::Close:
            f->close();
            break;
          case Act::Set:
            f->Button2->click();
            break;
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
    EXPECT_TRUE(QDir(base + "/a/b/sub1").removeRecursively());
    const int sub1 = static_cast<int>(items(f->ListBox1).indexOf("sub1"));
    f->ListBox1->setCurrentRow(sub1);
    f->ListBox1Click();
    EXPECT_EQ(velkoMessages(), QStringList{QStringLiteral("フォルダー・エラー発生\nエラーを回避してみます。")});
    EXPECT_EQ(RecordedBoxes().front().operation, BoxOperation::ShowTimerMsg);
    const QString root = f->DriveOf(base);
    EXPECT_EQ(f->CurrentFolder, root);
    EXPECT_EQ(f->Label2->text(), root);
    return QString();
  });
}

TEST_F(FolderBrowserTest, FolderWithoutPermissionIsReportedLikeAMissingOne) {
  if (logven::testing::RanAsUnprivilegedUser()) return;  // permissions do not hold back root
  const QString locked = base + "/a/b/sub1";
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    f->ListBox1->setCurrentRow(static_cast<int>(items(f->ListBox1).indexOf("sub1")));
    f->ListBox1Click();
    EXPECT_EQ(velkoMessages(), QStringList{QStringLiteral("フォルダー・エラー発生\nエラーを回避してみます。")});
    EXPECT_EQ(f->CurrentFolder, f->DriveOf(base));
    return QString();
  });
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FolderBrowserTest, FolderThatCanBeReadButNotEnteredIsNotOpened) {
  if (logven::testing::RanAsUnprivilegedUser()) return;  // permissions do not hold back root
  const QString readOnly = base + "/a/b/sub1";
  ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));  // 644
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    f->ListBox1->setCurrentRow(static_cast<int>(items(f->ListBox1).indexOf("sub1")));
    f->ListBox1Click();
    EXPECT_EQ(velkoMessages(), QStringList{QStringLiteral("フォルダー・エラー発生\nエラーを回避してみます。")});
    EXPECT_NE(f->CurrentFolder, readOnly);
    return QString();
  });
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A folder named in Shift-JIS bytes (表示: 0x95 0x5C 0x8E 0xA6; its 0x5C is the code of "\") is
// listed readably, opens by its bytes and comes back as its bytes.
TEST_F(FolderBrowserTest, FolderWhoseNameIsNotUtf8IsShownReadablyAndOpens) {
  const std::string sjisName = "\x95\x5c\x8e\xa6";
  const std::string folder = platform::pathFromText(base) + "/" + sjisName;
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  logven::testing::writeFile(folder + "/\x83\x8d\x83\x4f.LOG", "log");  // ログ.LOG
  const QString result = browse(base, [&](TDIRVIEWForm* f) {
    const int row = static_cast<int>(items(f->ListBox1).indexOf(QStringLiteral("表示")));
    EXPECT_GT(row, f->CurrentIndex);
    f->ListBox1->setCurrentRow(row);
    f->ListBox1Click();
    EXPECT_TRUE(velkoMessages().isEmpty());
    EXPECT_EQ(platform::pathFromText(f->CurrentFolder), folder);
    EXPECT_EQ(f->ListBox1->item(f->CurrentIndex)->text(), QStringLiteral("表示"));
    EXPECT_TRUE(f->Label2->text().endsWith(QStringLiteral("/表示")));
    EXPECT_EQ(items(f->ListBox4), QStringList{QStringLiteral("ログ.LOG")});
    f->Button2Click();
    return f->ChosenFolder;
  });
  EXPECT_EQ(platform::pathFromText(result), folder);
}

// The keyboard moves through the folder list as it stands: Down goes from one subfolder to the next
// (never into a subfolder's own subfolders), End to the last; Enter opens the folder it is on, as a
// click does, and Enter on the open folder then presses "設定". The list has the focus when the
// browser opens.
TEST_F(FolderBrowserTest, KeysMoveAmongSiblingsAndEnterOpensTheFolder) {
  ASSERT_TRUE(QDir(base).mkpath("a/b/sub1/deeper"));
  ASSERT_TRUE(QDir(base).mkpath("a/b/sub3"));
  TDIROPENDLG dlg;
  dlg.SetDirectory(base + "/a/b");
  QString focused;
  QStringList seen;  // the highlighted item and the open folder after each key
  SetFolderHook([&](const BoxEvent& e) -> std::optional<QString> {
    onceRunning(e.dialog, [&](QDialog* box) {
      auto* f = static_cast<TDIRVIEWForm*>(box);
      focused = f->focusWidget() ? f->focusWidget()->objectName() : QString();
      for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_Return, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(f->focusWidget() ? f->focusWidget() : f, &press);
        QApplication::processEvents();
        if (!f->isVisible()) break;
        const QListWidgetItem* on = f->ListBox1->currentItem();
        seen << (on ? on->text() : QString()) + " in " + QDir(base).relativeFilePath(f->CurrentFolder);
      }
      if (f->isVisible()) f->reject();  // Enter did not press "設定": the test fails, not hangs
    });
    return std::nullopt;
  });
  EXPECT_EQ(dlg.Execute(), base + "/a/b/Sub2");
  EXPECT_EQ(focused, QStringLiteral("ListBox1"));
  EXPECT_EQ(seen, (QStringList{"sub1 in a/b", "Sub2 in a/b", "sub3 in a/b", "Sub2 in a/b", "Sub2 in a/b/Sub2"}));
}

// Full-width text is drawn two half-width cells wide; the file list's rows are 18 pixels high; the
// folder list scrolls only up and down, so no scroll bar hides its last row; a long path is cut in
// its middle, where neither its start nor the folder's own name is lost.
TEST_F(FolderBrowserTest, ListsRowsAndALongPathKeepTheirLook) {
  const QString longName = QStringLiteral("長い名前のフォルダー");
  QString deep = base + "/a/b/sub1";
  for (int i = 0; i < 4; ++i) deep += "/" + longName + QString::number(i);
  ASSERT_TRUE(QDir().mkpath(deep + "/" + longName + "_sub"));
  browse(deep, [&](TDIRVIEWForm* f) {
    f->show();
    QApplication::processEvents();
    EXPECT_FALSE(f->ListBox1->horizontalScrollBar()->isVisible());
    const QString shown = f->Label2->text();
    EXPECT_TRUE(shown.startsWith(base.left(5))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(longName + "3")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(f->Label2->fontMetrics().horizontalAdvance(shown), f->Label2->width());
    EXPECT_EQ(f->CurrentFolder, deep);  // the whole path is kept
    return QString();
  });
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    f->show();
    QApplication::processEvents();
    EXPECT_GT(f->ListBox4->count(), 1);
    if (f->ListBox4->count() < 2) return QString();
    EXPECT_EQ(f->ListBox4->visualItemRect(f->ListBox4->item(1)).top() -
                  f->ListBox4->visualItemRect(f->ListBox4->item(0)).top(),
              18);
    const QFontMetricsF fm(f->font());
    EXPECT_NEAR(fm.horizontalAdvance(QStringLiteral("ＯＫ１２３")), 2 * fm.horizontalAdvance(QStringLiteral("OK123")),
                0.5);
    return QString();
  });
}

// A volume without a label shows the brackets alone; its device is not taken for a label.
TEST_F(FolderBrowserTest, VolumeWithoutLabelShowsTheBracketsAlone) {
  browse(base, [&](TDIRVIEWForm* f) {
    EXPECT_EQ(f->VolumeLabel(QStringLiteral("/")), "[" + QStorageInfo(QStringLiteral("/")).name() + "]");
    return QString();
  });
}

// Names and paths are shown as they are: a folder named like markup is not drawn as markup.
TEST_F(FolderBrowserTest, AFolderNamedLikeMarkupShowsItsName) {
  const QString marked = base + QStringLiteral("/<u>下線");
  ASSERT_TRUE(QDir().mkpath(marked));
  browse(marked, [&](TDIRVIEWForm* f) {
    EXPECT_TRUE(f->Label2->text().endsWith(QStringLiteral("<u>下線")));
    // Drawn as markup, the label would need no room for "<u>".
    EXPECT_GE(f->Label2->sizeHint().width(), f->Label2->fontMetrics().horizontalAdvance(f->Label2->text()));
    return QString();
  });
}

TEST_F(FolderBrowserTest, DriveThatDoesNotAnswerIsReportedAndTheLastFolderComesBack) {
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    f->ChangeDrive(base + "/volume-that-is-gone");
    EXPECT_EQ(velkoMessages(), QStringList{QStringLiteral("ドライブ・エラー発生\n元のドライブに戻します")});
    EXPECT_EQ(f->CurrentFolder, base + "/a/b");
    EXPECT_EQ(f->ListedFolder, base + "/a/b");
    const int row = f->ComboBox2->currentIndex();
    EXPECT_EQ(f->ComboBox2->itemData(row, kRootRole).toString(), f->DriveOf(base));
    return QString();
  });
}

TEST_F(FolderBrowserTest, WhenNoDriveAnswersTheRecoveryGivesUpWithItsMessage) {
  browse(base + "/a/b", [&](TDIRVIEWForm* f) {
    f->DriveAnswers = [](const QString&) { return false; };
    // The drive fails, then the recovery's own tries (the Windows drive's root, the last folder)
    // fail as well; the browser gives up instead of going round for ever.
    f->ChangeDrive(f->DriveOf(f->ListedFolder));
    const QString driveError = QStringLiteral("ドライブ・エラー発生\n元のドライブに戻します");
    EXPECT_EQ(
        velkoMessages(),
        (QStringList{driveError, driveError, driveError,
                     QStringLiteral("エラー回避に失敗しました\n別のドライブか、フォルダーを選択してみて下さい")}));
    EXPECT_EQ(f->ListedFolder, base + "/a/b");  // the lists stay as they were
    EXPECT_EQ(items(f->ListBox4).size(), 4);
    return QString();
  });
}

TEST_F(FolderBrowserTest, DriveListHoldsTheRootWithPictureAndTheProgramsDriveIsSelected) {
  browse(base, [&](TDIRVIEWForm* f) {
    EXPECT_GE(f->ComboBox2->findData(QStringLiteral("/"), kRootRole), 0);
    for (int i = 0; i < f->ComboBox2->count(); ++i) {
      const QImage picture = f->ComboBox2->itemData(i, kPictureRole).value<QImage>();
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
    f->DriveFolders.clear();
    f->RememberDrivePath(base + "/a");
    f->RememberDrivePath(base + "/a/b");
    EXPECT_EQ(f->DriveFolders, QStringList{base + "/a/b"});
    return QString();
  });
}

}  // namespace
}  // namespace logven::kit
