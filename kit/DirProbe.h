#pragma once
// File-system questions of the folder browser, asked off the GUI thread with a time limit, so that
// a volume that does not answer (a dead network mount) never hangs the window: after the limit the
// question counts as failed and its thread is left to finish on its own.
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace logven::kit {

template <class T>
std::optional<T> RunWithTimeout(std::function<std::optional<T>()> work, std::chrono::milliseconds limit) {
  struct Shared {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::optional<T> value;
  };
  auto shared = std::make_shared<Shared>();
  std::thread([shared, work = std::move(work)] {
    std::optional<T> v;
    try {
      v = work();
    } catch (...) {
      v.reset();
    }
    std::lock_guard<std::mutex> lock(shared->m);
    shared->value = std::move(v);
    shared->done = true;
    shared->cv.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(shared->m);
  if (!shared->cv.wait_for(lock, limit, [&] { return shared->done; })) return std::nullopt;
  return std::move(shared->value);
}

// Names and paths here are in the lossless text form of platform/PathText.h, so that a name that is
// not UTF-8 still names its folder.
struct FolderEntries {
  QStringList folders;  // subfolders, hidden ones left out, "." and ".." left out
  QStringList files;    // files matching the patterns, hidden ones included
};

// Opens the folder and reads its entries; nullopt when it cannot be entered (no search permission)
// or read, or does not answer within the limit. Names come unsorted.
std::optional<FolderEntries> ReadFolder(const QString& path, const QStringList& patterns,
                                        std::chrono::milliseconds limit);

// Whether the volume at root answers with a size; false when it does not within the limit.
bool VolumeAnswers(const QString& root, std::chrono::milliseconds limit);

inline constexpr std::chrono::milliseconds kProbeLimit{2000};

}  // namespace logven::kit
