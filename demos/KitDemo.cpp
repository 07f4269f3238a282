// Shows one box of the kit with Japanese text, to look at it on a real display:
//   kit_demo mk|mktimer|mkerror|velko|yesno|about|dir [folder]
#include <QApplication>
#include <cstdio>

#include "kit/TAboutBoxDlg.h"
#include "kit/TDIROPENDLG.h"
#include "kit/TMKBoxDlg.h"
#include "kit/TVelkoBoxDlg.h"
#include "kit/TYesNoBoxDlg.h"

// Shows one dialog of the kit with Japanese text and prints what it returns. The first argument
// picks the dialog and defaults to "mk". The mk, mktimer and mkerror choices share one TMKBoxDlg
// with a timer count of 30 and call ShowMsg, ShowTimerMsg or ShowErrorMsg on it. The about choice
// sets each text field before ShowAbout and prints 1 or 0. The dir choice may take a start folder
// as its second argument and prints the chosen path instead of a number. An unknown choice opens
// nothing and prints 0.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("ログベン"));
  const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("mk");
  const QString message =
      QStringLiteral("キーワードを入力して下さい。\n複数のキーワードは、カンマ（,）で区切ります。\nABCabc ｶﾀｶﾅ 123");
  int result = 0;
  using namespace logven::kit;
  if (which == "mk" || which == "mktimer" || which == "mkerror") {
    TMKBoxDlg dlg;
    dlg.SetTimerCount(30);
    result = which == "mk"        ? dlg.ShowMsg(message)
             : which == "mktimer" ? dlg.ShowTimerMsg(message)
                                  : dlg.ShowErrorMsg(message);
  } else if (which == "velko") {
    TVelkoBoxDlg dlg;
    dlg.SetTimerCount(30);
    result = dlg.ShowTimerMsg(QStringLiteral("ドライブ・エラー発生\n元のドライブに戻します"));
  } else if (which == "yesno") {
    TYesNoBoxDlg dlg;
    result =
        dlg.Ask(QStringLiteral("ﾊﾞｰｼﾞｮﾝ番号削除：\nｲﾝｽﾂｰﾙｿﾌﾄを再起動させたい時に使います。\nなお、ﾊﾞｰｼﾞｮﾝが違う時は、ｲﾝ"
                               "ｽﾂｰﾙｿﾌﾄが自動起動するので、\n"
                               "ﾊﾞｰｼﾞｮﾝ番号を削除する必要ありません。\nﾊﾞｰｼﾞｮﾝ番号を削除してもよろしいですか？？？"));
  } else if (which == "about") {
    TAboutBoxDlg dlg;
    dlg.SetProductName(QStringLiteral("LOGVEN (ログベン)"));
    dlg.SetVersion(QStringLiteral("1.1"));
    dlg.SetCopyright(QStringLiteral("1997.05.01"));
    dlg.SetComment0(QStringLiteral("ｷｰﾜｰﾄﾞを含む発言だけを取り出します"));
    dlg.SetComment1(QStringLiteral("NIFTY/BM専用です。複数ﾌｧｲﾙ同時検索可"));
    dlg.SetTitle(QStringLiteral("ログベン"));
    result = dlg.ShowAbout() ? 1 : 0;
  } else if (which == "dir") {
    TDIROPENDLG dlg;
    if (argc > 2) dlg.SetDirectory(QString::fromLocal8Bit(argv[2]));
    std::printf("%s\n", dlg.Execute().toLocal8Bit().constData());
    return 0;
  }
  std::printf("%d\n", result);
  return 0;
}
