#pragma once
// The two list files beside the program (ProgramIdentity names them): the registered log files and
// the keyword history. Plain text, one entry a line, every entry followed by CR LF.
// Entries are kept as bytes: history entries are Shift-JIS, registered paths are the names the
// file system gives, so nothing is lost on the way through the file.
#include <string>
#include <vector>

namespace logven::mainwin {

// Cuts a file's text into entries as a log is cut into lines (text::CutLines): at CR LF, a lone
// CR and a lone LF. A last line without a line end is an entry, an empty line an empty entry; a NUL
// byte ends the text.
std::vector<std::string> ParseListText(const std::string& bytes);

// Every entry followed by CR LF, the last one too; no entries give no bytes.
std::string FormatListText(const std::vector<std::string>& entries);

// Reads a list file whole. False (and no entries) when it cannot be read.
bool ReadListFile(const std::string& path, std::vector<std::string>& entries);

// Replaces a list file whole: a temporary file beside it, then a rename, so a failure never
// leaves half a list behind. False when it could not be written.
bool WriteListFile(const std::string& path, const std::vector<std::string>& entries);

}  // namespace logven::mainwin
