#pragma once
// Command lines in the Windows manner: one text that a program receives whole and cuts into
// arguments. Used to turn the program's command lines ("notepad.exe \"C:\\a b\\x.txt\" ") into an
// argument list without any shell.
#include <string>
#include <vector>

namespace logven::platform {

// Cuts a command line by the rules of the Microsoft C runtime: blanks and tabs separate arguments;
// a double quote starts and ends quoted text (in which blanks belong to the argument); 2n
// backslashes before a quote give n backslashes and the quote acts, 2n+1 give n backslashes and a
// literal quote; "" inside quoted text gives one literal quote; backslashes not before a quote are
// literal. The first argument (the program) is taken up to the next quote or blank, without any
// backslash rule.
std::vector<std::string> splitWindowsCommandLine(const std::string& commandLine);

// The reverse for one argument: quotes it only when needed, so that splitting gives it back.
std::string quoteWindowsArgument(const std::string& argument);

}  // namespace logven::platform
