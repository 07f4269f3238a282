// logven-cli: the search engine from the command line, for scripts, batch work and benchmarks.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "KeywordSearch.h"
#include "MonthLines.h"
#include "MonthSeries.h"
#include "ProgressLine.h"
#include "ResultFile.h"
#include "SearchRequest.h"
#include "StopToken.h"
#include "StoredVersion.h"
#include "SummaryOutput.h"
#include "ThreadSearch.h"
#include "archive/LogConverters.h"
#ifdef LOGVEN_ARCHIVES
#include "archive/ArchiveMembers.h"
#endif
#include "shiftjis/ShiftJisText.h"
#include "sink/ResultLines.h"

namespace logven::cli {
namespace {

using shiftjis::ShiftJisToUtf8;
using shiftjis::Utf8ToShiftJis;
using shiftjis::Utf8ToShiftJisLenient;

constexpr int kFound = 0;
constexpr int kNothingFound = 1;
constexpr int kFailed = 2;

// The run's stop request. The first interrupt makes it (one lock-free store, all a signal handler may
// do), so that the run breaks at the next file boundary as the window's break button makes it; a second
// interrupt ends the program.
engine::StopSource interrupted;

void OnInterrupt(int) {
  interrupted.RequestStop();
}

void InstallInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

int Refuse(engine::RequestFailure failure, char separator) {
  std::fprintf(stderr, "%s\n", ShiftJisToUtf8(engine::RequestFailureMessage(failure, separator)).c_str());
  return failure == engine::RequestFailure::NumberNotFound ? kNothingFound : kFailed;
}

std::vector<engine::RegisteredEntry> Entries(const std::vector<std::string>& files) {
  std::vector<engine::RegisteredEntry> entries;
  for (const auto& f : files) entries.push_back({f, true, Utf8ToShiftJisLenient(engine::FileNameOf(f))});
  return entries;
}

int RunSearch(const CliOptions& o, const ProgramIdentity& identity) {
  std::string keywordText;
  if (o.keywords) {
    const shiftjis::Encoded encoded = Utf8ToShiftJis(*o.keywords);
    if (!encoded.ok) {
      std::fprintf(stderr, "logven-cli: the keyword text holds \"%s\", which has no Shift-JIS form\n",
                   encoded.unconvertible.c_str());
      return kFailed;
    }
    keywordText = encoded.bytes;
  }

  // On a terminal every summary line shows at once; into a pipe or a file they go out in blocks and
  // after each file.
  SummaryOutput summary(stdout, ::isatty(STDOUT_FILENO) == 1);
  ProgressLine progress(o.files.size());
  engine::SearchHooks hooks;
  hooks.summaryLineAdded = [&](std::string_view line) {
    if (!o.perMonth) summary.Add(line);
    progress.PostFound();
  };
  // With --per-month the series takes the place of the summary lines, printed once the run ends.
  std::optional<engine::MonthSeries> months;
  if (o.perMonth) {
    months.emplace();
    hooks.postDated = [&](std::optional<engine::PostDate> date, std::uint64_t postStart) {
      months->Add(date, postStart);
    };
  }
  hooks.entryDone = [&] {
    summary.Flush();
    progress.FileDone();
  };
  hooks.stop = interrupted.Token();
  engine::SearchOutput out;
  engine::SearchOptions options;
  options.threads = o.threads;
  options.converters = archive::LogConverters();
#ifdef LOGVEN_ARCHIVES
  options.archives = archive::Access();
#endif
  bool error = false;
  std::int64_t total = 0;

  std::optional<engine::OldResultRelease> oldResult;
  if (engine::IsThreadLayout(o.layout)) {
    const auto prepared = engine::PrepareThreadSearch({o.layout, keywordText, o.separator, Entries(o.files), false});
    if (!prepared.ok) return Refuse(prepared.failure, o.separator);
    const auto outcome = engine::RunThreadSearch(prepared.request, hooks, out, options);
    if (!outcome.ran) return Refuse(outcome.failure, o.separator);
    error = outcome.end == engine::RunEnd::Error;
    total = outcome.total;
  } else {
    const auto prepared =
        engine::PrepareKeywordSearch({o.layout, keywordText, o.separator, o.matchAll, Entries(o.files), false});
    if (!prepared.ok) return Refuse(prepared.failure, o.separator);
    // A keyword run always writes a result: the last one can go while it searches.
    if (o.output) oldResult.emplace(*o.output, prepared.request.entries);
    InstallInterruptHandler();
    const auto outcome = engine::RunKeywordSearch(prepared.request, hooks, out, options);
    error = outcome.end == engine::RunEnd::Error;
    total = outcome.total;
    if (error && !outcome.whyStopped.empty()) {
      summary.Flush();
      std::fprintf(stderr, "logven-cli: %s: %s\n", outcome.whereStopped.c_str(), outcome.whyStopped.c_str());
    }
  }
  summary.Flush();
  if (months) {
    const std::string lines = engine::MonthLines(*months);
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    std::fflush(stdout);
  }

  if (o.output) {
    std::string why;
    if (!engine::WriteResultFile(*o.output, out.summary, out.result, engine::VersionLabel(StoredVersionText(identity)),
                                 engine::CurrentLocalTime(), &why)) {
      std::fprintf(stderr, "logven-cli: cannot write the result file %s\n", why.c_str());
      return kFailed;
    }
  }
  if (error) return kFailed;
  return total > 0 ? kFound : kNothingFound;
}

}  // namespace
}  // namespace logven::cli

int main(int argc, char** argv) {
  using namespace logven::cli;
  // The program's identity, from where this program lies (its stored settings name the version).
  std::error_code selfError;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", selfError);
  const auto identity = logven::ProgramIdentity::forExecutable(selfError ? std::string(argv[0]) : self.string());
  const CliOptions options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.action) {
    case CliAction::Help: {
      std::fputs(UsageText().c_str(), stdout);
      // The manual page lies beside the program, in the build folder as in the installed one.
      if (!selfError) std::printf("\nThe manual page: man -l '%s'\n", (self.parent_path() / "logven-cli.1").c_str());
      return 0;
    }
    case CliAction::Version:
      std::printf("logven-cli %s\n", LOGVEN_VERSION);
      return 0;
    case CliAction::Invalid:
      std::fprintf(stderr, "logven-cli: %s\n\n%s", options.error.c_str(), UsageText().c_str());
      return 2;
    case CliAction::Search:
      break;
  }
  try {
    return RunSearch(options, identity);
  } catch (const std::exception& e) {  // such as a C library without the code page 932 converter
    std::fprintf(stderr, "logven-cli: %s\n", e.what());
    return 2;
  }
}
