#pragma once
// What LOGVEN tells its own text display (logven-notepad) beyond the file to open, as options that
// come before the file on its command line:
//   --keywords=HEX[,HEX...]  the words of the search that made the file, to highlight; each word is
//                            its Shift-JIS bytes in hexadecimal, so no byte can break the line
//   --at=OFFSET              the byte of the file to show first (where a post begins)
//   --log                    the file is a log, shown as the search reads it: an archive's files and
//                            a log in another encoding in Shift-JIS, read-only (OFFSET is a byte of
//                            that text)
//   --member=N               with --log, the file of an archive to show, by its place among the
//                            archive's files from 0 (without it, all of them one after another)
//   --near=L,T,W,H,N         the outer rectangle of the window it was started from and how many
//                            viewers that window started before it, so that it opens beside that
//                            window (the launcher adds it, for logven-help too)
// Another editor named by the "Editor" setting never gets them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace logven::platform {

// Where a viewer was started from.
struct ViewerOrigin {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::int32_t started = 0;  // viewers the same window started before this one
  bool operator==(const ViewerOrigin&) const = default;
};

struct ViewerHints {
  ViewerHints(std::vector<std::string> words = {}, std::optional<std::int64_t> place = std::nullopt)
      : keywords(std::move(words)), at(place) {}
  std::vector<std::string> keywords;  // Shift-JIS bytes
  std::optional<std::int64_t> at;
  bool log = false;
  std::optional<std::int64_t> member;
  bool operator==(const ViewerHints&) const = default;
};

// "--near=..." for an origin, and back (nothing when arg is no readable "--near=").
std::string viewerOriginArgument(const ViewerOrigin& origin);
std::optional<ViewerOrigin> readViewerOrigin(std::string_view arg);
// Takes a "--near=" from the front of args (the launcher puts it first).
std::optional<ViewerOrigin> takeViewerOrigin(std::vector<std::string>& args);

// The options for hints, one argument each; none for empty hints.
std::vector<std::string> viewerHintArguments(const ViewerHints& hints);

// Takes the options from the front of args (up to "--" or the first argument that is not one of
// them) and gives the hints; an option it cannot read sets *error (English, for the terminal) and is
// dropped.
ViewerHints takeViewerHints(std::vector<std::string>& args, std::string* error);

}  // namespace logven::platform
