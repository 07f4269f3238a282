// The main window fed what years of use leave behind: a settings store with garbage values, list
// files with bytes of any kind, a history of 100,000 entries, a keyword box of 100,000 characters,
// characters that Shift-JIS cannot hold. The window must start, say clearly what it refuses, and
// give back at close every entry it read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>

#include "BoxWatch.h"
#include "MainWindowUnderTest.h"
#include "TempHome.h"
#include "engine/ResultFile.h"
#include "identity/ProgramIdentity.h"
#include "mainwin/ListFile.h"
#include "mainwin/MainWindowSettings.h"
#include "platform/Launcher.h"
#include "platform/SettingsStore.h"

namespace logven::robustness {
namespace {

namespace fs = std::filesystem;
using logven::testing::makeTempDir;
using logven::testing::readFile;
using logven::testing::writeFile;

class RecordingLauncher : public platform::Launcher {
 public:
  explicit RecordingLauncher(std::vector<platform::ProgramStart>* starts) : starts_(starts) {}
  platform::LaunchResult start(const platform::ProgramStart& what) override {
    starts_->push_back(what);
    return platform::LaunchResult::Started;
  }

 private:
  std::vector<platform::ProgramStart>* starts_;
};

class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::settingsStore().deleteKey(platform::RootKey::CurrentUser, identity_.settingsKey());
    boxwatch::SetBoxHook([](const boxwatch::BoxEvent&) -> std::optional<int> { return 1; });
    boxwatch::SetBoxRecording(true);
    boxwatch::ClearRecordedBoxes();
    platform::setLauncher(std::make_unique<RecordingLauncher>(&launched_));
  }
  void TearDown() override {
    boxwatch::ClearHooks();
    boxwatch::SetBoxRecording(false);
    platform::setLauncher(nullptr);
  }
  // A window that has run its start-up (the 100 ms timer's work, done at once).
  std::unique_ptr<testing::MainWindowUnderTest> Open() {
    auto w = std::make_unique<testing::MainWindowUnderTest>(identity_);
    w->show();
    w->startUp();
    return w;
  }
  // A window with a log of one post holding the keyword registered, the layout of five-digit
  // post lines chosen and the log selected.
  std::unique_ptr<testing::MainWindowUnderTest> OpenWithLog() {
    const std::string log = appDir_ + "LOG1.LOG";
    writeFile(log, "00001 KEY here\r\n00002 nothing\r\n");
    mainwin::WriteListFile(appDir_ + ProgramIdentity::kFileListName, {log});
    auto w = Open();
    testing::pick(w->ComboBox_HOST, 2);
    testing::clickOn(w->ColorBtn_ALL);
    return w;
  }
  void Store(const std::string& name, const std::string& value) {
    ASSERT_TRUE(
        platform::settingsStore().writeValue(platform::RootKey::CurrentUser, identity_.settingsKey(), name, value));
  }
  std::vector<QString> BoxTexts() const {
    std::vector<QString> texts;
    for (const auto& b : boxwatch::RecordedBoxes()) texts.push_back(b.text);
    return texts;
  }
  std::string appDir_ = makeTempDir("appdir") + "/";
  const ProgramIdentity identity_ = ProgramIdentity::forExecutable(appDir_ + "LOGVEN");
  std::vector<platform::ProgramStart> launched_;
};

TEST_F(WindowInput, GarbageSettingsStartTheWindowWithUsableValues) {
  const std::vector<std::pair<std::string, std::string>> garbage = {
      {"FP", "a,b,c,d"},
      {"FP", "99999999999,1,2"},
      {"FP", "-2147483648,-2147483648,0,0"},
      {"Host", "99999999999"},
      {"Host", "-1"},
      {"Host", "\xE3\x83\xAD"},
      {"BackColor", "\x01\x02"},
      {"BIGFONT", "+-1"},
      {"SSN", "   "},
      {"AND", "2147483648"},
      {"KUGIRI", "1e3"},
      {"minihelp", "0x1"},
      {"ALL_File", std::string(100000, '9')},
      {"Serch", "\xF0\x9F\x98\x80 \xE3\x83\xAD"},
      {"FilePath", "/no/such/folder/\n"},
  };
  for (const auto& [name, value] : garbage) {
    SCOPED_TRACE(name + "=" + value.substr(0, 40));
    platform::settingsStore().deleteKey(platform::RootKey::CurrentUser, identity_.settingsKey());
    Store(name, value);
    auto w = Open();
    EXPECT_FALSE(w->startupPending());
    EXPECT_GE(w->ComboBox_HOST->currentIndex(), -1);
    EXPECT_LT(w->ComboBox_HOST->currentIndex(), w->ComboBox_HOST->count());
    EXPECT_GT(w->width(), 0);
    EXPECT_GT(w->height(), 0);
    w->close();
    EXPECT_TRUE(platform::settingsStore()
                    .readValue(platform::RootKey::CurrentUser, identity_.settingsKey(), "FP")
                    .has_value());  // the close saved the settings
  }
}

TEST_F(WindowInput, ListFilesWithAnyBytesComeBackWholeAtClose) {
  const std::vector<std::string> paths = {
      "/logs/plain.LOG",
      "/logs/\xFF\xFE not UTF-8.LOG",
      "/logs/\x83\x5c\x95\x5c sjis.LOG",
      "/logs/" + std::string(5000, 'L'),
      "/logs/tab\there.LOG",
      "relative.LOG",
  };
  const std::vector<std::string> history = {"\x83\x8D\x83\x4F", "\x81", "KEY,\x83\x5c", std::string(3000, 'k')};
  writeFile(appDir_ + ProgramIdentity::kFileListName,
            mainwin::FormatListText(paths) + std::string("\0trailing junk", 14));
  writeFile(appDir_ + ProgramIdentity::kHistoryListName, mainwin::FormatListText(history));
  auto w = Open();
  ASSERT_FALSE(w->startupPending());
  EXPECT_EQ(w->RegisteredPaths(), paths);
  EXPECT_EQ(w->HistoryEntries(), history);
  w->close();
  std::vector<std::string> again;
  ASSERT_TRUE(mainwin::ReadListFile(appDir_ + ProgramIdentity::kFileListName, again));
  EXPECT_EQ(again, paths);
  ASSERT_TRUE(mainwin::ReadListFile(appDir_ + ProgramIdentity::kHistoryListName, again));
  EXPECT_EQ(again, history);
}

TEST_F(WindowInput, HistoryOfAHundredThousandEntries) {
  std::vector<std::string> history;
  for (int i = 0; i < 100000; ++i) history.push_back("KEY" + std::to_string(i));
  writeFile(appDir_ + ProgramIdentity::kHistoryListName, mainwin::FormatListText(history));
  QElapsedTimer clock;
  clock.start();
  auto w = Open();
  const qint64 startMs = clock.restart();
  ASSERT_FALSE(w->startupPending());
  // The list shows what the file holds; nothing read is lost when the window closes.
  EXPECT_EQ(w->HistoryEntries(), history);
  w->close();
  const qint64 closeMs = clock.elapsed();
  std::vector<std::string> again;
  ASSERT_TRUE(mainwin::ReadListFile(appDir_ + ProgramIdentity::kHistoryListName, again));
  EXPECT_EQ(again, history);
  std::printf("history of %zu entries: start-up %lld ms, close %lld ms\n", history.size(),
              static_cast<long long>(startMs), static_cast<long long>(closeMs));
}

TEST_F(WindowInput, KeywordBoxOfAHundredThousandCharacters) {
  auto w = OpenWithLog();
  QString text = QStringLiteral("KEY");
  while (text.size() < 100000) text += QStringLiteral(",\u30ED\u30B0");  // ",ログ"
  w->Edit1->setText(text);
  const qsizetype held = w->Edit1->text().size();
  testing::clickAndFinish(*w, w->ColorBtn1);
  const std::string result = readFile(engine::ResultFilePath(appDir_));
  // The search ran to its end line and found the one post; the editor was asked to show it.
  EXPECT_NE(result.find("00001 KEY here"), std::string::npos);
  EXPECT_NE(result.find("[END - "), std::string::npos);
  EXPECT_EQ(launched_.size(), 1u);
  std::printf("keyword box: %d characters typed, %lld held by the box\n", static_cast<int>(text.size()),
              static_cast<long long>(held));
  w->close();
}

// Characters with no Shift-JIS form: typed ones are refused by the box, stored ones by the search,
// each with a message naming the character, and no search runs.
TEST_F(WindowInput, CharactersWithoutShiftJisFormAreRefused) {
  const std::vector<QString> refused = {QStringLiteral("\U0001F600"), QStringLiteral("\u00E9"),
                                        QStringLiteral("\u4E02"), QStringLiteral("\u20AC")};
  auto w = OpenWithLog();
  for (const QString& c : refused) {
    SCOPED_TRACE(c.toStdString());
    boxwatch::ClearRecordedBoxes();
    w->Edit1->setFocus();
    w->Edit1->setText(QStringLiteral("KEY"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
    QApplication::sendEvent(w->Edit1, &press);
    EXPECT_FALSE(w->Edit1->text().contains(c)) << "typed character taken";
    w->Edit1->setText(QStringLiteral("KEY,") + c);  // as restored from the settings store
    fs::remove(engine::ResultFilePath(appDir_));
    testing::clickAndFinish(*w, w->ColorBtn1);
    EXPECT_FALSE(fs::exists(engine::ResultFilePath(appDir_)));
    bool named = false;
    for (const auto& text : BoxTexts()) named = named || text.contains(c);
    EXPECT_TRUE(named);
  }
  EXPECT_TRUE(launched_.empty());
  w->close();
}

}  // namespace
}  // namespace logven::robustness
