// Shows the main window with Japanese text in its lists, for a look under Xvfb:
//   mainwin_demo [small|big] [HOST] [his]   ("small": the lists in the 9-point font; "his": the
//   keyword history opened; HOST: the layout's index)
// Settings and list files go to a temporary folder; nothing of the real home is touched.
#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include "MainWindowUnderTest.h"
#include "TempHome.h"
#include "identity/ProgramIdentity.h"
#include "identity/ProgramSettings.h"
#include "mainwin/ListFile.h"
#include "mainwin/MainWindowSettings.h"
#include "mainwin/ResultListModel.h"

int main(int argc, char** argv) {
  logven::testing::isolateHome();
  QApplication app(argc, argv);
  const auto identity = logven::ProgramIdentity::forExecutable(logven::testing::makeTempDir("demo") + "/" + "LOGVEN");
  const bool small = argc > 1 && std::string(argv[1]) == "small";
  const logven::ProgramSettings settings(identity);
  settings.recordVersion(identity.version());
  settings.write("BIGFONT", small ? "0" : "1");
  settings.write("Serch", "ログ,search");
  settings.write("SSN", "0");
  if (argc > 2) settings.write("Host", argv[2]);
  logven::mainwin::WriteListFile(identity.fileListPath(),
                                 {"/home/user/ログ/nifty.log", "/home/user/ログ/会議室ＢＭ.log", "/tmp/other.log"});
  // Newest first: ログ保存,SEARCH,NIFTY, ABC, ログ,SEARCH.
  logven::mainwin::WriteListFile(identity.historyListPath(),
                                 {"\x83\x8D\x83\x4F\x95\xDB\x91\xB6,SEARCH,NIFTY", "ABC", "\x83\x8D\x83\x4F,SEARCH"});
  logven::testing::MainWindowUnderTest w(identity);
  w.show();
  const bool history = argc > 3 && std::string(argv[3]) == "his";
  QTimer::singleShot(400, &w, [&w, history] {
    w.ListBox1->setCurrentRow(1);
    w.ResultLines->AppendLine("[START - NIFTY\x81\x5EOR\x8C\x9F\x8D\xF5\x81\x46\x83\x8D\x83\x4F]");
    w.ResultLines->AppendLine("[nifty.log]");
    w.ResultLines->Flush();
    if (history) w.ColorBtn5->click();
  });
  return app.exec();
}
