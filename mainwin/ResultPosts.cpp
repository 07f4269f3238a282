/*
 * Stores each list line's post start as an 8-byte record in spooled storage. It turns a start into
 * a file offset only while the result file's identity still matches the one taken when Written was
 * called. Written must follow the run's writing of the file, and its keywords are given out only
 * under the same check.
 */
#include "mainwin/ResultPosts.h"

#include <cstring>

namespace logven::mainwin {
namespace {

// All bits set marks a line with no post, so that value never reads back as a real start.
constexpr std::uint64_t kNone = ~std::uint64_t{0};

}  // namespace

void ResultPosts::Clear() {
  starts_.Clear();
  path_.clear();
  keywords_.clear();
  written_ = {};
}

void ResultPosts::Add(std::optional<std::uint64_t> postStart) {
  const std::uint64_t start = postStart.value_or(kNone);
  char bytes[sizeof start];
  // The start is stored in the machine's own byte order, and PostStartOf reads it back the same
  // way.
  std::memcpy(bytes, &start, sizeof start);
  starts_.Append(std::string_view(bytes, sizeof bytes));
}

void ResultPosts::Written(const std::string& path, std::uint64_t resultTextStart, std::vector<std::string> keywords) {
  path_ = path;
  textStart_ = resultTextStart;
  keywords_ = std::move(keywords);
  written_ = engine::IdentityOf(path);
}

bool ResultPosts::StillWritten() const {
  // Compares the file's current identity with the one taken at Written, so a rewrite by another
  // search makes every offset stale at once.
  return written_.exists() && engine::IdentityOf(path_) == written_;
}

std::optional<std::uint64_t> ResultPosts::FileOffsetOf(std::size_t row) const {
  if (!StillWritten()) return std::nullopt;
  const std::optional<std::uint64_t> start = PostStartOf(row);
  if (!start) return std::nullopt;
  // With result text starting at byte 512 and a post at 100, the file offset is 612.
  return textStart_ + *start;
}

std::optional<std::uint64_t> ResultPosts::FileOffsetOfText(std::uint64_t resultTextOffset) const {
  if (!StillWritten()) return std::nullopt;
  return textStart_ + resultTextOffset;
}

std::optional<std::uint64_t> ResultPosts::PostStartOf(std::size_t row) const {
  if (row >= starts_.size()) return std::nullopt;
  const std::string_view bytes = starts_.At(row);
  std::uint64_t start = kNone;
  // A record of any other size leaves kNone and reads as no post.
  if (bytes.size() == sizeof start) std::memcpy(&start, bytes.data(), sizeof start);
  if (start == kNone) return std::nullopt;
  return start;
}

std::vector<std::string> ResultPosts::KeywordsFor(const std::string& path) const {
  if (path != path_ || !StillWritten()) return {};
  return keywords_;
}

}  // namespace logven::mainwin
