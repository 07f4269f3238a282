/*
 * Turns the argument list into a HelpArgs: options set the page, keyword, topic or origin, and
 * every other argument is a piece of the file name. A later page option overrides an earlier one,
 * and when several options are unknown the last one's message is kept.
 */
#include "HelpArgs.h"

namespace logven::help {

HelpArgs parseHelpArgs(const QStringList& arguments) {
  HelpArgs args;
  QStringList fileParts;
  bool optionsEnded = false;
  for (const QString& arg : arguments) {
    // After "--", and for every argument not starting with '-' or a lone "-", the argument is a
    // piece of the file name.
    if (optionsEnded || !arg.startsWith(u'-') || arg == QStringLiteral("-")) {
      fileParts << arg;
    } else if (arg == QStringLiteral("--")) {
      optionsEnded = true;
    } else if (arg == QStringLiteral("--index") || arg.compare(QStringLiteral("-k"), Qt::CaseInsensitive) == 0) {
      args.page = StartPage::Index;
    } else if (arg.startsWith(QStringLiteral("--keyword="))) {
      args.page = StartPage::Index;
      // 10 is the length of "--keyword=", so "--keyword=印刷" leaves "印刷".
      args.keyword = arg.mid(10);
    } else if (arg == QStringLiteral("--help-on-help") || arg.compare(QStringLiteral("-h"), Qt::CaseInsensitive) == 0) {
      args.page = StartPage::HelpOnHelp;
    } else if (arg.startsWith(QStringLiteral("--near="))) {
      args.origin = platform::readViewerOrigin(arg.toStdString());  // an unreadable place is no harm
    } else if (arg.startsWith(QStringLiteral("--topic="))) {
      args.page = StartPage::Topic;
      // 8 is the length of "--topic=".
      args.topic = arg.mid(8);
    } else {
      args.error = QStringLiteral("不明なオプション「%1」です。\n").arg(arg) + helpUsage();
    }
  }
  args.file = fileParts.join(u' ');
  // Only the help-on-help page may go without a file; an option error found earlier is kept rather
  // than replaced.
  if (args.error.isEmpty() && args.file.isEmpty() && args.page != StartPage::HelpOnHelp)
    args.error = QStringLiteral("ヘルプファイルが指定されていません。\n") + helpUsage();
  return args;
}

QString helpUsage() {
  return QStringLiteral("使い方: logven-help [--index | --keyword=語 | --help-on-help | --topic=ID] ヘルプファイル");
}

}  // namespace logven::help
