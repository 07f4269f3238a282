#pragma once
// What the start button hands to the engine, and the checks that turn it into a request or a refusal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "HostLayout.h"

namespace logven::engine {

// One registered log file. The path is a native path; selected is its selection in the list view
// that counts (the name-only list when that view is on; paths always come from the full-path list).
struct RegisteredEntry {
  std::string path;
  bool selected = false;
  // The file name as result lines show it, in Shift-JIS; empty: the last part of path, as it is.
  std::string shownName;
};

// Why a search stops before anything is read.
enum class RequestFailure {
  NoKeyword,          // "サーチする文字を入力して下さい"
  NoRegisteredFiles,  // "サーチ対象ファイルが選択されていません"
  NoSelectedFile,     // "サーチするファイルを選択して下さい"
  NoNumber,           // "検索番号を入力して下さい（RNo" + separator + "番号）"
  NumberNotFound,     // "検索番号が存在しませんでした（RNo" + separator + "番号）"
  NumberLost,  // "検索番号が見つからなくなってしまいました・・・\n強制終了します。"
};

// The message of a failure in Shift-JIS, "\n" between lines; separator fills the RNo messages.
std::string RequestFailureMessage(RequestFailure failure, char separator);
// True for the failures after which the keyword box takes the input focus.
bool FailureFocusesKeywordBox(RequestFailure failure);

// How the checks changed the selection of the file lists; the window applies it after the call,
// also when the call ends in a failure.
enum class SelectionChange {
  None,
  SelectAll,    // the option that always selects all files: every entry, in both list views
  SelectFirst,  // nothing selected: the first entry of the list view that counts becomes selected
};

// A keyword search (layouts 0..4). Texts are Shift-JIS.
struct SearchRequest {
  HostLayout layout = HostLayout::Nifty;
  std::vector<std::string> keywords;     // upper-cased, none empty, in typed order; empty for NiftyTitles
  bool matchAll = false;                 // AND mode
  std::string keywordText;               // the keywords joined by the separator (goes to the history)
  std::string heading;                   // names the search in its start and end lines
  std::vector<RegisteredEntry> entries;  // every registered entry in list order
};

// The pieces of text between separators (found with FindText), empty pieces dropped, blanks kept.
std::vector<std::string> SplitKeywords(std::string_view text, char separator);

struct KeywordSearchInputs {
  HostLayout layout = HostLayout::Nifty;  // 0..4
  std::string keywordText;                // the raw keyword box, Shift-JIS
  char separator = ',';                   // ',' or ';'
  bool matchAll = false;
  std::vector<RegisteredEntry> entries;
  bool selectAllAlways = false;  // the option that always selects all files
};

struct PreparedSearch {
  bool ok = false;
  RequestFailure failure = RequestFailure::NoKeyword;  // when !ok
  SelectionChange selection = SelectionChange::None;
  SearchRequest request;  // when ok; its entries carry the selection after the checks
};

// Checks in order: keyword, registered files, select-all option,
// selection, keywords left after splitting.
PreparedSearch PrepareKeywordSearch(const KeywordSearchInputs& inputs);

}  // namespace logven::engine
