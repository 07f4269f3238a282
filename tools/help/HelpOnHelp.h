#pragma once
// The viewer's own page on using help, always available beside the program's document.
#include "HelpDocument.h"

namespace logven::help {

// The page as HTML (headings with ids that start with "helponhelp-").
QString helpOnHelpHtml();

// The document followed by the pages on using help, which then form the last part of the
// contents. `firstPage` receives the index of the first of those pages.
HelpDocument withHelpOnHelp(HelpDocument document, int* firstPage);

}  // namespace logven::help
