#pragma once
// Why a search could not read a file. The run itself only ends with its error line; the window has
// the run open its files through a watch that keeps, for each entry, the system's error of the first
// open or read that failed, so that the user can be told which file stopped the search and why.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/SearchRequest.h"
#include "engine/searcher/ByteSource.h"

namespace logven::mainwin {

class ReadWatch {
 public:
  using Opener = std::function<std::unique_ptr<engine::ByteSource>(const engine::RegisteredEntry&)>;

  // The run's way to open a selected entry (SearchOptions::openSource): the file at its path, as
  // the run opens it itself, watched. The watch must outlive the run. Several threads may open.
  Opener Opens();

  // The system's error number of the first open or read of the entry that failed; nothing when none
  // did (the run failed on it another way: a line longer than it takes, or memory).
  std::optional<int> ErrorOf(const engine::RegisteredEntry& entry) const;
  // The entry opened last (null before any): where a run that reads one file after another on its
  // own thread stopped.
  const engine::RegisteredEntry* LastOpened() const;

  // Records the failure of an open or a read of the entry (the first one stays).
  void Failed(const engine::RegisteredEntry& entry, int error);

 private:
  mutable std::mutex mutex_;
  std::map<const engine::RegisteredEntry*, int> errors_;
  const engine::RegisteredEntry* last_ = nullptr;
};

// The message that tells which file stopped a search and why, in Japanese: the path as the user
// reads it, then the reason from the recorded error (ReadWatch::ErrorOf).
QString ReadStopMessage(const std::string& path, std::optional<int> error);
// The same with the reason the search gave (where: a path, or an archive's path, "|" and a member).
QString ReadStopMessage(const std::string& where, const QString& why);

}  // namespace logven::mainwin
