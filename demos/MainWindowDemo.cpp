// Shows the main window with Japanese text in its lists, for a look under Xvfb:
//   mainwin_demo [small|big] [HOST] [his]   ("small": the lists in the 9-point font; "his": the
//   keyword history opened; HOST: the layout's index)
// Settings and list files go to a temporary folder; nothing of the real home is touched.
#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include "MainWindowUnderTest.h"
#include "TempHome.h"
#include "app/LOGVEN_Data.h"
#include "mainwin/ListFile.h"
#include "mainwin/MainWindowSettings.h"
#include "mainwin/ResultListModel.h"
#include "platform/Registry.h"

int main(int argc, char** argv) {
  logven::testing::isolateHome();
  QApplication app(argc, argv);
  namespace Data = logven::LOGVEN_Data;
  Data::AppId = "LOGVEN";
  Data::AppTitle = "ログベン";
  Data::AppVersion = 11;
  Data::AppDir = logven::testing::makeTempDir("demo") + "/";
  const bool small = argc > 1 && std::string(argv[1]) == "small";
  logven::platform::Registry reg;
  reg.openKey(logven::mainwin::SettingsKeyPath(), true);
  reg.writeString("Version", "11");
  reg.writeString("BIGFONT", small ? "0" : "1");
  reg.writeString("Serch", "ログ,search");
  reg.writeString("SSN", "0");
  if (argc > 2) reg.writeString("Host", argv[2]);
  reg.closeKey();
  logven::mainwin::WriteListFile(Data::AppDir + "LOGVE_M0.LST",
                                 {"/home/user/ログ/nifty.log", "/home/user/ログ/会議室ＢＭ.log", "/tmp/other.log"});
  // Newest first: ログ保存,SEARCH,NIFTY, ABC, ログ,SEARCH.
  logven::mainwin::WriteListFile(Data::AppDir + "LOGVE_KH.LST",
                                 {"\x83\x8D\x83\x4F\x95\xDB\x91\xB6,SEARCH,NIFTY", "ABC", "\x83\x8D\x83\x4F,SEARCH"});
  logven::testing::MainWindowUnderTest w;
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
