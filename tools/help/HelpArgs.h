#pragma once
// logven-help's command line. LOGVEN runs
//   logven-help FILE                 the contents
//   logven-help --index FILE         the keyword index (also -K)
//   logven-help --help-on-help FILE  the page on using help (also -H; FILE may be left out)
// and also understood: --keyword=WORD (the index with WORD typed), --topic=ID (one page), and the
// place of the window it was started from, --near=... (platform/ViewerOptions.h).
// The help viewer's line has no quotation marks, so a path with blanks arrives cut into several
// arguments: the arguments that are not options are joined again with one blank.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ViewerOptions.h"

namespace logven::help {

enum class StartPage { Contents, Index, HelpOnHelp, Topic };

struct HelpArgs {
  StartPage page = StartPage::Contents;
  QString file;
  QString keyword;
  QString topic;
  std::optional<platform::ViewerOrigin> origin;
  QString error;  // Japanese message for an unknown option; empty when the line is good
};

HelpArgs parseHelpArgs(const QStringList& arguments);  // without the program name

// How to call the program, for the error message.
QString helpUsage();

}  // namespace logven::help
