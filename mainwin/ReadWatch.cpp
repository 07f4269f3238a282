/*
 * Records which registered file a run is reading and why a read of it failed. Opens gives the run
 * an opener that notes each entry as the last one opened and wraps each opened source in a
 * WatchedSource, whose failed reads report their errno back. The errors and the last entry share
 * one mutex, so they can be asked for while a run reads. ReadStopMessage turns the recorded
 * outcome into the text shown when a search stops at a file.
 */
#include "mainwin/ReadWatch.h"

#include <sys/stat.h>

#include <cerrno>

#include "engine/RunTypes.h"
#include "engine/SystemErrorText.h"
#include "mainwin/SjisText.h"

namespace logven::mainwin {
namespace {

// A file's bytes as the run reads them; a failed read is recorded with its error.
class WatchedSource : public engine::ByteSource {
 public:
  WatchedSource(std::unique_ptr<engine::ByteSource> inner, ReadWatch& watch, const engine::RegisteredEntry& entry)
      : inner_(std::move(inner)), watch_(watch), entry_(entry) {}

  std::int64_t Read(char* out, std::size_t n) override {
    // errno is zeroed before each read, so a failure that sets none is recorded as 0, which
    // ReadStopMessage reports as the file getting shorter.
    errno = 0;
    const std::int64_t got = inner_->Read(out, n);
    if (got < 0) watch_.Failed(entry_, errno);
    return got;
  }
  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override {
    errno = 0;
    const bool ok = inner_->ReadAt(offset, out, n);
    if (!ok) watch_.Failed(entry_, errno);  // 0: the file ended before the bytes it had held
    return ok;
  }
  InPlace View(std::int64_t offset, std::size_t n) override {
    errno = 0;
    const InPlace view = inner_->View(offset, n);
    // A view that was given but has no data is a failed one.
    if (view.given && !view.data) watch_.Failed(entry_, errno);  // 0: the file shrank under its mapping
    return view;
  }

 private:
  std::unique_ptr<engine::ByteSource> inner_;
  ReadWatch& watch_;
  const engine::RegisteredEntry& entry_;
};

}  // namespace

ReadWatch::Opener ReadWatch::Opens() {
  return [this](const engine::RegisteredEntry& entry) -> std::unique_ptr<engine::ByteSource> {
    {
      const std::lock_guard lock(mutex_);
      // Entries are kept by address, here and in the errors, so lookups need the same entry object
      // the run was given.
      last_ = &entry;
    }
    errno = 0;
    auto source = engine::OpenFileSource(entry.path);
    if (!source) {
      int error = errno;
      struct stat st {};
      // stat tells a folder apart from other failures, so that case is recorded as EISDIR.
      if (::stat(entry.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) error = EISDIR;  // opened, but a folder
      Failed(entry, error);
      return nullptr;
    }
    return std::make_unique<WatchedSource>(std::move(source), *this, entry);
  };
}

void ReadWatch::Failed(const engine::RegisteredEntry& entry, int error) {
  const std::lock_guard lock(mutex_);
  errors_.emplace(&entry, error);
}

std::optional<int> ReadWatch::ErrorOf(const engine::RegisteredEntry& entry) const {
  const std::lock_guard lock(mutex_);
  const auto it = errors_.find(&entry);
  if (it == errors_.end()) return std::nullopt;
  return it->second;
}

const engine::RegisteredEntry* ReadWatch::LastOpened() const {
  const std::lock_guard lock(mutex_);
  return last_;
}

QString ReadStopMessage(const std::string& path, std::optional<int> error) {
  QString why;
  // No recorded error means the run stopped at its limits, not at a failed read.
  if (!error)
    why = QString::fromUtf8(engine::kRunLimitsText.data(), static_cast<qsizetype>(engine::kRunLimitsText.size()));
  else if (*error == 0)
    why = QString::fromUtf8("読んでいる間にファイルが短くなりました");
  else
    why = QString::fromStdString(engine::SystemErrorText(*error));
  return ReadStopMessage(path, why);
}

QString ReadStopMessage(const std::string& where, const QString& why) {
  return PathToQString(where) + QString::fromUtf8("\nｴﾗｰ：このファイルを読めません。\n") + why +
         QString::fromUtf8("\n検索はこのファイルで中止しました。");
}

}  // namespace logven::mainwin
