#pragma once
// The plain engine: each selected file read whole and cut into lines, every rule applied line by line
// exactly as stated. It is the yardstick that the streaming engine is tested against.
#include "KeywordSearch.h"
#include "ThreadSearch.h"

namespace logven::engine {

// "RNo" rno, the tree kind, number: the heading of a thread-tree search (Shift-JIS).
std::string ThreadHeading(HostLayout layout, std::int32_t rno, std::string_view number);

namespace reference {

RunOutcome RunKeywordSearch(const SearchRequest& request, const SearchHooks& hooks, SearchOutput& out);
ThreadOutcome RunThreadSearch(const ThreadRequest& request, const SearchHooks& hooks, SearchOutput& out);

}  // namespace reference
}  // namespace logven::engine
