#pragma once
// The thread-tree search (layouts NiftyTree and NiftyChildTree): finds a NIFTY post by its message
// number, collects every post of the same RNo, links them by parent number and reports the reply tree
// in the order of message numbers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RunTypes.h"
#include "SearchRequest.h"

namespace logven::engine {

struct ThreadSearchInputs {
  HostLayout layout = HostLayout::NiftyTree;  // NiftyTree or NiftyChildTree
  std::string keywordText;                    // the raw keyword box, Shift-JIS: "number" or "rno;number"
  char separator = ',';
  std::vector<RegisteredEntry> entries;
  bool selectAllAlways = false;
};

struct ThreadRequest {
  HostLayout layout = HostLayout::NiftyTree;
  std::int32_t rno = -1;  // negative: any RNo
  std::string number;     // five digits
  char separator = ',';
  std::vector<RegisteredEntry> entries;
};

struct PreparedThreadSearch {
  bool ok = false;
  RequestFailure failure = RequestFailure::NoNumber;  // when !ok: NoNumber, NoRegisteredFiles, NoSelectedFile
  SelectionChange selection = SelectionChange::None;
  // The result list is emptied once the file checks passed (also before a late NoNumber).
  bool clearResultList = false;
  ThreadRequest request;  // when ok
};

// Runs the request steps in order.
PreparedThreadSearch PrepareThreadSearch(const ThreadSearchInputs& inputs);

struct ThreadOutcome {
  bool ran = false;  // false: refused with failure (NumberNotFound or NumberLost), nothing written
  RequestFailure failure = RequestFailure::NumberNotFound;
  RunEnd end = RunEnd::Finished;  // Error when reporting stopped at the error line
  std::int64_t total = 0;
  std::int32_t rno = 0;     // the RNo searched (found in pass 1 when any)
  std::string heading;      // Shift-JIS
  std::string historyText;  // rno, separator, number: what goes to the keyword history
  // For an error the engine itself found (an archive or a member that cannot be read, a log in no
  // encoding): the file (an archive's member: "ARCHIVE|MEMBER") and why, in Japanese (UTF-8). Empty
  // for a registered file the system could not read, whose reason its opener keeps.
  std::string whereStopped, whyStopped;
};

// Pass 1, pass 2, the climb (NiftyTree), the breadth-first tree, the order of report and the
// reporting into out. Only the summary hooks are used: no window event runs meanwhile. Of the
// options, the window sizes and the sources count.
ThreadOutcome RunThreadSearch(const ThreadRequest& request, const SearchHooks& hooks, SearchOutput& out,
                              const SearchOptions& options = {});

// "RNo" rno, the tree kind, number: the heading of a thread-tree search (Shift-JIS).
std::string ThreadHeading(HostLayout layout, std::int32_t rno, std::string_view number);
// The outcome of a search that goes on to report, with its RNo, heading and history text.
ThreadOutcome ReportingOutcome(const ThreadRequest& request, std::int32_t rno);

}  // namespace logven::engine
