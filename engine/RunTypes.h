#pragma once
// What a run of either search (keywords, thread tree) takes and gives: the hooks to the window, the
// summary and result text it fills, how it ended, and how it reads its files. The run's parts
// (sink, workers, passes) see these types only, never the runs that use them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "SearchRequest.h"
#include "StopToken.h"
#include "searcher/ByteSource.h"
#include "searcher/LogText.h"
#include "searcher/MemberList.h"
#include "searcher/PostDate.h"
#include "sink/TextSpool.h"

namespace logven::engine {

inline constexpr std::uint64_t kNotAPost = ~std::uint64_t{0};

// The run's only contact with whoever started it. The hooks are called on the calling thread.
struct SearchHooks {
  // A line was added to the summary (Shift-JIS); the window shows it at the end of its result list.
  std::function<void(std::string_view line)> summaryLineAdded;
  // The same line, with where the text of the post it stands for begins in the result text
  // (SearchOutput::result, CR LF included): a byte offset, or kNotAPost for the start, file, break,
  // error and end lines. Both header lines of a post in a thread-tree search give that post's start.
  // WriteResultFile (ResultFile.h) tells where the result text begins in the result file.
  std::function<void(std::string_view line, std::uint64_t postStart)> summaryLineAddedAt;
  // A post was reported: the date its header lines hold (none when they hold no date) and where its
  // text begins in the result text, once for each post, in the order of the result text. Only a run
  // given this hook reads the dates of its posts.
  std::function<void(std::optional<PostDate> date, std::uint64_t postStart)> postDated;
  // A registered entry has been visited (selected or not; never in a thread-tree search): a point
  // to hand over what was found so far.
  std::function<void()> entryDone;
  // Read after each entryDone: a stop request ends the run there with the break line.
  StopToken stop;
};

// The summary (what the result list shows) and the result text (the posts) of one run.
struct SearchOutput {
  TextSpool summary;
  TextSpool result;
};

enum class RunEnd {
  Finished,  // every entry was visited
  Break,     // a stop request stopped the run ("[BREAK]")
  Error,     // a file could not be read ("[Error]")
};

// Why a file stopped a run when neither the system nor the log's bytes say why: the run's own limits.
inline constexpr std::string_view kRunLimitsText = "長すぎる行があるか、メモリーが足りません";

struct RunOutcome {
  RunEnd end = RunEnd::Finished;
  std::int64_t total = 0;  // posts reported in the files that were finished
  // For an error the engine itself found (a log in no encoding, an archive or a member that cannot
  // be read): the file (an archive's member: "ARCHIVE|MEMBER") and why, in Japanese (UTF-8). Empty
  // for a failed read of a file, whose reason the system gives to whoever opened it.
  std::string whereStopped, whyStopped;
  // The registered entry the run stopped at (Error, Break), in the request's entries.
  std::size_t stoppedEntry = 0;
};

// How a run reads its files. Programs take the defaults; tests make the window tiny so that its edges
// fall everywhere, and give bytes in memory for files.
struct SearchOptions {
  // Files searched at once; 0: one for each core, at most kMaxSearchThreads.
  unsigned threads = 0;
  // The window's usual size (0: the run's own, 1 MiB) and the size it may grow to for one long line;
  // a longer line ends the run with the error line.
  std::size_t windowCapacity = 0;
  std::size_t windowMaxCapacity = std::size_t{40} << 20;
  // Bytes of a file's output that may wait in memory for the file's turn (0: the run's own, 1 MiB);
  // a file searched ahead of its turn puts more in a temporary file.
  std::size_t partQueueBytes = 0;
  // The shortest run of adjacent reported posts that the result text takes as a range of its log (a
  // file searched in place) instead of a copy (0: the run's own, 64 KiB).
  std::size_t logRangeBytes = 0;
  // Opens the bytes of a selected entry; nullptr: it cannot be read. Empty: the file at its path.
  std::function<std::unique_ptr<ByteSource>(const RegisteredEntry&)> openSource;
  // UTF-8 to and from Shift-JIS, for logs in UTF-8 (the programs give the code page's table).
  TextConverters converters;
  // The entries that are archives, and their members; empty: none is.
  ArchiveAccess archives;
};
inline constexpr unsigned kMaxSearchThreads = 4;

}  // namespace logven::engine
