#include "mainwin/ResultPosts.h"

#include <sys/stat.h>

namespace logven::mainwin {
namespace {

constexpr std::uint64_t kNone = ~std::uint64_t{0};

struct Stamp {
  std::int64_t size = -1;
  std::int64_t modifiedNs = 0;
  std::uint64_t inode = 0;
};

Stamp StampOf(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return Stamp{st.st_size, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
               static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

void ResultPosts::Clear() {
  starts_.clear();
  path_.clear();
  keywords_.clear();
  size_ = -1;
}

void ResultPosts::Add(std::optional<std::uint64_t> postStart) {
  starts_.push_back(postStart.value_or(kNone));
}

void ResultPosts::Written(const std::string& path, std::uint64_t resultTextStart, std::vector<std::string> keywords) {
  path_ = path;
  textStart_ = resultTextStart;
  keywords_ = std::move(keywords);
  const Stamp stamp = StampOf(path);
  size_ = stamp.size;
  modifiedNs_ = stamp.modifiedNs;
  inode_ = stamp.inode;
}

bool ResultPosts::StillWritten() const {
  if (size_ < 0) return false;
  const Stamp now = StampOf(path_);
  return now.size == size_ && now.modifiedNs == modifiedNs_ && now.inode == inode_;
}

std::optional<std::uint64_t> ResultPosts::FileOffsetOf(std::size_t row) const {
  if (row >= starts_.size() || starts_[row] == kNone || !StillWritten()) return std::nullopt;
  return textStart_ + starts_[row];
}

std::vector<std::string> ResultPosts::KeywordsFor(const std::string& path) const {
  if (path != path_ || !StillWritten()) return {};
  return keywords_;
}

}  // namespace logven::mainwin
