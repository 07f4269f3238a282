/*
 * Helpers for engine tests: Shift-JIS text from UTF-8 literals, lines joined or built as NIFTY
 * headers, log files written to disk, and runs that record their summary. The reference engine is
 * wrapped to take and give the engine's own types, so a suite can hand either runner to
 * RunKeywords and compare the results. MemoryLogs serves the same map of files both to the engine,
 * through SearchOptions, and to the reference engine, through Bytes.
 */
#include "Fixtures.h"

#include <iconv.h>

#include <stdexcept>

#include "MemorySource.h"
#include "SpoolText.h"
#include "TempHome.h"

namespace logven::testing {

std::string Sj(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
  // A Shift-JIS character takes no more bytes than its UTF-8 form, so twice the input size leaves
  // ample room.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  const std::size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  // Invalid UTF-8, or a character with no code page 932 form, throws rather than yielding a
  // shortened literal.
  if (r == static_cast<std::size_t>(-1)) throw std::runtime_error("not convertible to Shift-JIS: " + utf8);
  // outLeft is the unused tail of the buffer, so this keeps only the bytes written.
  out.resize(out.size() - outLeft);
  return out;
}

std::vector<std::string> Cat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

std::vector<std::string> NiftyHeader(const std::string& number, int rno, const std::string& parent,
                                     const std::string& subject) {
  // The number is padded to seven bytes, or cut to seven, so the sixteen-byte date field that
  // follows puts the parent at offset 23: rno 3 gives "(3)    98/01/23 12:34  " and then the
  // parent.
  std::string second = "(" + std::to_string(rno) + ")";
  second.resize(7, ' ');
  second += "98/01/23 12:34  ";
  second += parent.empty() ? std::string(5, ' ') : parent;
  second += " comment";
  return {number + "/01240 HID01234  HANDLE  " + subject, second};
}

std::string WriteLog(const std::string& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir + "/" + name;
  writeFile(path, bytes);
  return path;
}

RunLines RunKeywords(KeywordRunner run, const engine::SearchRequest& request, engine::SearchHooks hooks) {
  RunLines lines;
  // The caller's hook is copied out before it is replaced, so that each line is both recorded here
  // and passed on to it.
  auto userHook = hooks.summaryLineAdded;
  hooks.summaryLineAdded = [&](std::string_view line) {
    lines.hookLines.emplace_back(line);
    if (userHook) userHook(line);
  };
  engine::SearchOutput out;
  lines.outcome = run(request, hooks, out, {});
  lines.summary = SpoolLines(out.summary);
  lines.result = SpoolLines(out.result);
  return lines;
}

namespace {

reference::Hooks ReferenceHooks(const engine::SearchHooks& hooks) {
  reference::Hooks r;
  // The reference engine gives no start for lines that belong to no post; such lines get
  // kNotAPost, as the engine's hook would report them.
  r.summaryLineAdded = [&hooks](std::string_view line, std::optional<std::uint64_t> postStart) {
    if (hooks.summaryLineAdded) hooks.summaryLineAdded(line);
    if (hooks.summaryLineAddedAt) hooks.summaryLineAddedAt(line, postStart.value_or(engine::kNotAPost));
  };
  // Both lambdas hold hooks by reference, so the returned Hooks may only be used while that
  // SearchHooks lives, as it is within each Reference run below.
  r.breakAfterEntry = [&hooks] {
    if (hooks.entryDone) hooks.entryDone();
    return hooks.stop.StopRequested();
  };
  return r;
}

void CopyLines(const reference::Output& from, engine::SearchOutput& to) {
  for (const auto& line : from.summary) to.summary.AddLine(line);
  for (const auto& line : from.result) to.result.AddLine(line);
}

}  // namespace

engine::RunOutcome ReferenceKeywordRun(const engine::SearchRequest& request, const engine::SearchHooks& hooks,
                                       engine::SearchOutput& out, const engine::SearchOptions&) {
  const reference::Output run = reference::KeywordSearch(request, ReferenceHooks(hooks));
  CopyLines(run, out);
  return {EngineEnd(run.end), run.total, {}, {}, 0};
}

engine::ThreadOutcome ReferenceThreadRun(const engine::ThreadRequest& request, const engine::SearchHooks& hooks,
                                         engine::SearchOutput& out, const engine::SearchOptions&) {
  const reference::ThreadOutput run = reference::ThreadSearch(request, ReferenceHooks(hooks));
  engine::ThreadOutcome outcome;
  // Only the NumberLost refusal sets a failure; any other refusal leaves ran false and failure
  // unset.
  outcome.ran = run.refusal == reference::Refusal::None;
  if (run.refusal == reference::Refusal::NumberLost) outcome.failure = engine::RequestFailure::NumberLost;
  CopyLines(run, out);
  outcome.end = EngineEnd(run.end);
  outcome.total = run.total;
  outcome.rno = run.rno;
  outcome.heading = run.heading;
  outcome.historyText = run.historyText;
  return outcome;
}

engine::RunEnd EngineEnd(reference::End end) {
  switch (end) {
    case reference::End::Break:
      return engine::RunEnd::Break;
    case reference::End::Error:
      return engine::RunEnd::Error;
    // Every reference end other than Break and Error counts as Finished.
    default:
      return engine::RunEnd::Finished;
  }
}

std::vector<std::uint64_t> PostStarts(const reference::Output& out) {
  std::vector<std::uint64_t> starts;
  for (const auto& start : out.postStarts) starts.push_back(start.value_or(engine::kNotAPost));
  return starts;
}

std::string ReferenceText(const reference::Output& out) {
  return reference::CrLfText(out.summary) + "\r\n" + reference::CrLfText(out.result);
}

reference::FileBytes MemoryLogs::Bytes() const {
  return [this](const engine::RegisteredEntry& entry) -> std::optional<std::string> {
    const auto it = files.find(entry.path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

engine::SearchOptions MemoryLogs::Options(std::size_t windowCapacity, unsigned threads) const {
  engine::SearchOptions options;
  options.threads = threads;
  options.windowCapacity = windowCapacity;
  // A maximum window of 1 MiB is set only when a window size is given; with 0 the engine's own
  // choice stands.
  if (windowCapacity) options.windowMaxCapacity = std::size_t{1} << 20;
  options.logRangeBytes = logRangeBytes;
  // The lambda looks the files up through this when a source is opened, so the MemoryLogs must
  // outlive the options it returns.
  options.openSource = [this, inPlace = inPlace, inFile = logRangeBytes != 0](
                           const engine::RegisteredEntry& entry) -> std::unique_ptr<engine::ByteSource> {
    const auto it = files.find(entry.path);
    if (it == files.end()) return nullptr;
    return std::make_unique<MemorySource>(it->second, inPlace, inFile);
  };
  return options;
}

}  // namespace logven::testing
