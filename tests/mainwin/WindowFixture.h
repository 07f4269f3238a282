#pragma once
// A main window in a sandbox: its own program folder, settings store, shell folders, a launcher
// that records command lines, and message boxes answered at once and recorded.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BoxWatch.h"
#include "MainWindowUnderTest.h"
#include "TempHome.h"
#include "identity/ProgramIdentity.h"
#include "identity/ProgramSettings.h"
#include "kit/TAboutBoxDlg.h"
#include "mainwin/MainWindowSettings.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/TColorBtn.h"
#include "platform/FileSettingsStore.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "platform/ShellFolders.h"

namespace logven::testing {

struct LaunchLog {
  std::vector<platform::ProgramStart> starts;
  platform::LaunchResult result = platform::LaunchResult::Started;
  std::function<void()> onLaunch;  // what the user does while a program starts
};

class RecordingLauncher : public platform::Launcher {
 public:
  explicit RecordingLauncher(std::shared_ptr<LaunchLog> log) : log_(std::move(log)) {}
  platform::LaunchResult start(const platform::ProgramStart& what) override {
    log_->starts.push_back(what);
    if (log_->onLaunch) log_->onLaunch();
    return log_->result;
  }

 private:
  std::shared_ptr<LaunchLog> log_;
};

class SandboxShellFolders : public platform::ShellFolders {
 public:
  SandboxShellFolders(std::string root, std::string startupGroup)
      : root_(std::move(root)), group_(std::move(startupGroup)) {}
  std::string programs() override { return root_ + "/applications"; }
  std::string desktop() override { return root_ + "/Desktop"; }
  std::string startup() override { return root_ + "/autostart"; }
  std::string startupGroupName() override { return group_; }

 private:
  std::string root_, group_;
};

// The real settings store, which runs out of working memory on a read once told to.
class ExhaustibleSettingsStore : public platform::FileSettingsStore {
 public:
  using FileSettingsStore::FileSettingsStore;
  std::optional<std::string> readValue(platform::RootKey root, const std::string& path,
                                       const std::string& name) override {
    if (exhausted) throw std::bad_alloc();
    return FileSettingsStore::readValue(root, path, name);
  }
  bool exhausted = false;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(QString::fromStdString(identity.appDir()));
    auto store = std::make_unique<ExhaustibleSettingsStore>(sandbox + "/registry");
    settings = store.get();
    platform::setSettingsStore(std::move(store));
    platform::setLauncher(std::make_unique<RecordingLauncher>(launches));
    platform::setShellFolders(std::make_unique<SandboxShellFolders>(sandbox + "/shell", "Startup"));
    boxwatch::ClearHooks();
    boxwatch::SetBoxHook([this](const boxwatch::BoxEvent& e) -> std::optional<int> {
      if (whileBoxOpen) whileBoxOpen(e);
      if (next_ < answers.size()) return answers[next_++];
      return 2;  // as if the countdown ran out
    });
    boxwatch::SetBoxRecording(true);
    boxwatch::ClearRecordedBoxes();
  }

  void TearDown() override {
    window.reset();
    boxwatch::ClearHooks();
    boxwatch::SetBoxRecording(false);
    platform::setLauncher(nullptr);
    platform::setShellFolders(nullptr);
    platform::setSettingsStore(nullptr);
  }

  // The window after its deferred start-up step.
  MainWindowUnderTest& ready() {
    window = std::make_unique<MainWindowUnderTest>(identity);
    window->startUp();
    return *window;
  }

  void store(const std::string& name, const std::string& value) {
    platform::settingsStore().writeValue(platform::RootKey::CurrentUser, identity.settingsKey(), name, value);
  }
  std::optional<std::string> stored(const std::string& name) {
    return platform::settingsStore().readValue(platform::RootKey::CurrentUser, identity.settingsKey(), name);
  }

  // Answers the window's file dialog once it is open: answer gets the dialog and closes it.
  void whenFileDialogOpens(std::function<void(QFileDialog&)> answer) {
    auto* poll = new QTimer(window.get());
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, answer] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog && waited->elapsed() < 10000) return;
      poll->deleteLater();
      poll->stop();
      if (!dialog) {
        ADD_FAILURE() << "no file dialog opened";
        return;
      }
      answer(*dialog);
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the answer left the file dialog open";
        dialog->reject();
      }
    });
    poll->start(10);
  }
  // Types the names into the dialog's name box, as "A" "B" for several, and presses Enter.
  static void chooseInDialog(QFileDialog& dialog, const QStringList& names) {
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    nameBox->setText(names.size() == 1 ? names[0]
                                       : QLatin1Char('"') + names.join(QStringLiteral("\" \"")) + QLatin1Char('"'));
    static_cast<QDialog&>(dialog).accept();  // as the Open button does
  }

  std::string appFile(const std::string& name) const { return identity.appDir() + name; }

  // A helper program of the build started on a file (the last argument), in the file's folder.
  static platform::ProgramStart helperStart(const char* helper, std::vector<std::string> args) {
    const std::string& file = args.back();
    return {platform::helperProgram(helper), args, file.substr(0, file.rfind('/'))};
  }
  static platform::ProgramStart displayStart(std::vector<std::string> args) {
    return helperStart(platform::kEditorProgram, std::move(args));
  }

  // The folder the window's file dialog opens in next (as bytes, with the separator at its end):
  // the dialog is opened and cancelled, which changes nothing.
  std::string dialogFolder() {
    std::string folder;
    whenFileDialogOpens([&](QFileDialog& dialog) {
      folder = QFile::encodeName(dialog.directory().absolutePath()).toStdString() + "/";
      dialog.reject();
    });
    clickOn(window->ColorBtn4);
    return folder;
  }

  // Runs a search for the keywords over the registered files (all selected), to its end.
  void searchFor(const QString& keywords) {
    clickOn(window->ColorBtn_ALL);
    typeInto(window->Edit1, keywords);
    clickAndFinish(*window, window->ColorBtn1);
  }

  // Texts of the boxes shown so far.
  std::vector<QString> boxTexts() const {
    std::vector<QString> out;
    for (const auto& b : boxwatch::RecordedBoxes()) out.push_back(b.text);
    return out;
  }

  std::vector<std::string> resultLines() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < window->ResultLines->lineCount(); ++i) out.emplace_back(window->ResultLines->Line(i));
    return out;
  }

  static void select(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int r : rows) list->item(r)->setSelected(true);
  }
  static std::vector<QString> texts(const QListWidget* list) {
    std::vector<QString> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text());
    return out;
  }
  static std::vector<int> selectedRows(const QListWidget* list) {
    std::vector<int> out;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->isSelected()) out.push_back(i);
    return out;
  }

  std::string sandbox = makeTempDir("win");
  const ProgramIdentity identity = ProgramIdentity::forExecutable(sandbox + "/app/LOGVEN");
  ExhaustibleSettingsStore* settings = nullptr;
  std::shared_ptr<LaunchLog> launches = std::make_shared<LaunchLog>();
  // Called with each box as it opens, before it is answered: what a test does while a box is open.
  std::function<void(const boxwatch::BoxEvent&)> whileBoxOpen;
  // The boxes from now on are answered in turn with these; after them every box closes with 2.
  void answerWith(std::vector<int> results) {
    answers = std::move(results);
    next_ = 0;
  }
  std::unique_ptr<MainWindowUnderTest> window;

 private:
  std::vector<int> answers;
  std::size_t next_ = 0;
};

inline QString u(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace logven::testing
