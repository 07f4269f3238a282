#pragma once
// The result file "LOGVEN$$.TXT": a header line, an empty line, the summary, an empty line, the result
// text; CR LF after every line; Shift-JIS bytes, log lines exactly as read.
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "SearchRequest.h"

namespace logven::engine {

class TextSpool;

// The stored settings value "Version" (text as stored, empty when missing) as a number, as the start,
// the result header and the About box all read it: DecimalInt32, and kMissingVersion (255) for a
// missing or empty value or one that is not an integer. 255 never equals the program's version.
inline constexpr int kMissingVersion = 255;
int StoredVersionNumber(std::string_view storedVersion);

// The version label: "?.?" for kMissingVersion; any other v gives v/10 "." v%10.
std::string VersionLabel(std::string_view storedVersion);

// A local date and time; weekday 0 is Sunday.
struct LocalDateTime {
  int year = 0, month = 1, day = 1, weekday = 0, hour = 0, minute = 0, second = 0;
};
LocalDateTime CurrentLocalTime();

// "ログベン V" label " by VELKO　" "yy/mm/dd ddd hh:mm:ss " (abbreviated Japanese day name), Shift-JIS.
std::string ResultHeaderLine(std::string_view versionLabel, const LocalDateTime& now);

// appDir (with its trailing separator) + "LOGVEN$$.TXT".
std::string ResultFilePath(std::string_view appDir);
inline constexpr std::string_view kResultFileName = "LOGVEN$$.TXT";

// Lets the result file of the last run go while a new run searches, for runs that always write a
// new one. Its name goes at once; the file itself is let go on a thread of its own, since on ext4
// freeing a file of a gigabyte that the system is still writing out waits for that writing. The
// object waits for that thread when it ends. A file that the run is to search (the last result
// registered as a log), or that cannot be opened, is left to WriteResultFile.
class OldResultRelease {
 public:
  OldResultRelease(const std::string& path, const std::vector<RegisteredEntry>& entries);
  ~OldResultRelease();
  OldResultRelease(const OldResultRelease&) = delete;
  OldResultRelease& operator=(const OldResultRelease&) = delete;

 private:
  std::thread closer_;
};

// Writes the result file at path from the two spools: to a temporary file beside it, then put in place of
// it, so a failure never leaves half a file. On failure gives false and the system's reason (UTF-8)
// in *error. *resultTextStart, when given, gets where the result text begins in the file: a post that
// begins at byte p of the result text begins at byte *resultTextStart + p of the file.
bool WriteResultFile(const std::string& path, const TextSpool& summary, const TextSpool& result,
                     std::string_view versionLabel, const LocalDateTime& now, std::string* error,
                     std::uint64_t* resultTextStart = nullptr);

}  // namespace logven::engine
