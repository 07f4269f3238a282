#pragma once
// A log opened for a search: its first bytes tell its encoding (text::GuessLogEncoding), and the
// search reads it in its own bytes when it may, or converted to Shift-JIS as it goes (ISO-2022-JP
// always, whose bytes change meaning with its escapes; every other encoding for a search that reads
// only Shift-JIS). The mark that may begin a UTF-8 log is no part of its text.
#include <memory>
#include <string>

#include "searcher/ByteSource.h"
#include "searcher/LogText.h"

namespace logven::engine {

struct OpenedLog {
  enum class Failure { None, Read, NoEncoding, NoConverter };
  std::unique_ptr<ByteSource> source;            // null on a failure
  LogEncoding encoding = LogEncoding::ShiftJis;  // of the source's bytes
  LogEncoding found = LogEncoding::ShiftJis;     // of the log's own bytes
  Failure failure = Failure::None;
};

// inPlace: the search reads UTF-8 and EUC-JP in their own bytes.
OpenedLog OpenLog(std::unique_ptr<ByteSource> inner, const TextConverters& converters, bool inPlace);

// Why a log could not be opened, in Japanese (UTF-8); empty for a read that failed, whose reason
// the system gives.
std::string OpenedLogFailureText(OpenedLog::Failure failure);

}  // namespace logven::engine
