#include "mainwin/SpooledRecords.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace logven::mainwin {

namespace {
constexpr std::size_t kGroup = 256;                      // records a group: one read for a screen of rows
constexpr std::size_t kBuffer = std::size_t{256} << 10;  // bytes gathered before a write
// A file larger than this is let go on a thread of its own: the system takes a while to free the pages
// of a large file, and a window that closes should not wait for it.
constexpr std::uint64_t kLargeFile = std::uint64_t{64} << 20;
}  // namespace

SpooledRecords::~SpooledRecords() {
  Clear();
}

// A record is its length (4 bytes) and its bytes.
void SpooledRecords::Append(std::string_view record) {
  if (count_ % kGroup == 0) groups_.push_back(spilled_ + pending_.size());
  const auto length = static_cast<std::uint32_t>(record.size());
  char head[sizeof length];
  std::memcpy(head, &length, sizeof length);
  pending_.append(head, sizeof head);
  pending_.append(record.data(), length);
  ++count_;
  if (pending_.size() >= kBuffer) Spill();
}

void SpooledRecords::Spill() {
  if (inMemory_) return;
  if (!file_) file_ = engine::SpillFile::Open();
  if (!file_ || !file_->Append(pending_.data(), pending_.size())) {
    inMemory_ = true;  // what was written before stays readable; the rest stays here
    return;
  }
  spilled_ += pending_.size();
  pending_.clear();
}

bool SpooledRecords::Bytes(std::uint64_t from, std::uint64_t to, std::string& out) const {
  out.resize(static_cast<std::size_t>(to - from));
  const std::uint64_t inFile = std::min(to, spilled_);
  if (from < inFile && !file_->ReadAt(from, out.data(), static_cast<std::size_t>(inFile - from))) return false;
  if (to > spilled_) {
    const std::uint64_t start = std::max(from, spilled_);
    std::memcpy(out.data() + (start - from), pending_.data() + (start - spilled_),
                static_cast<std::size_t>(to - start));
  }
  return true;
}

void SpooledRecords::LoadGroup(std::size_t group) const {
  loaded_ = group;
  loadedCount_ = count_;
  recordStarts_.clear();
  const std::uint64_t from = groups_[group];
  const std::uint64_t to = group + 1 < groups_.size() ? groups_[group + 1] : spilled_ + pending_.size();
  if (!Bytes(from, to, groupBytes_)) {
    groupBytes_.clear();
    return;
  }
  for (std::size_t at = 0; at + sizeof(std::uint32_t) <= groupBytes_.size();) {
    std::uint32_t length = 0;
    std::memcpy(&length, groupBytes_.data() + at, sizeof length);
    at += sizeof length;
    recordStarts_.push_back(at);
    at += length;
  }
}

std::string_view SpooledRecords::At(std::size_t i) const {
  const std::size_t group = i / kGroup;
  // The last group grows while records come: read again once it has.
  if (group != loaded_ || (group + 1 == groups_.size() && loadedCount_ != count_)) LoadGroup(group);
  const std::size_t k = i % kGroup;
  if (k >= recordStarts_.size()) return {};
  const std::size_t start = recordStarts_[k];
  std::uint32_t length = 0;
  std::memcpy(&length, groupBytes_.data() + start - sizeof length, sizeof length);
  return std::string_view(groupBytes_).substr(start, length);
}

void SpooledRecords::Clear() {
  if (file_ && spilled_ > kLargeFile) {
    std::thread([file = std::move(file_)]() mutable { file.reset(); }).detach();
  }
  file_.reset();
  inMemory_ = false;
  pending_.clear();
  pending_.shrink_to_fit();
  spilled_ = 0;
  groups_.clear();
  groups_.shrink_to_fit();
  count_ = 0;
  loaded_ = static_cast<std::size_t>(-1);
  loadedCount_ = 0;
  groupBytes_.clear();
  groupBytes_.shrink_to_fit();
  recordStarts_.clear();
}

}  // namespace logven::mainwin
