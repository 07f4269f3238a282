#pragma once
// Records that a list of the window keeps by the million (the result list's lines, where their posts
// begin): appended to an unnamed temporary file through a buffer and read back a group at a time, as
// the text display reads its file, so that memory holds only where each group begins and the group
// read last, however many there are. Where no temporary file can be made they stay in memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sink/SpillFile.h"

namespace logven::mainwin {

class SpooledRecords {
 public:
  SpooledRecords() = default;
  ~SpooledRecords();
  SpooledRecords(const SpooledRecords&) = delete;
  SpooledRecords& operator=(const SpooledRecords&) = delete;

  void Append(std::string_view record);
  std::size_t size() const { return count_; }
  // Record i (i < size()): valid until the next call of any member. Empty when it cannot be read back.
  std::string_view At(std::size_t i) const;
  void Clear();

 private:
  void Spill();
  // Reads the stored bytes [from, to) into out; false when the file cannot give them.
  bool Bytes(std::uint64_t from, std::uint64_t to, std::string& out) const;
  void LoadGroup(std::size_t group) const;

  std::shared_ptr<engine::SpillFile> file_;
  bool inMemory_ = false;              // no file could be made or written: the records stay in pending_
  std::string pending_;                // the bytes after those in the file
  std::uint64_t spilled_ = 0;          // bytes in the file
  std::vector<std::uint64_t> groups_;  // where each group of records begins
  std::size_t count_ = 0;
  // The group read last, its records as offsets into its bytes.
  mutable std::size_t loaded_ = static_cast<std::size_t>(-1);
  mutable std::size_t loadedCount_ = 0;
  mutable std::string groupBytes_;
  mutable std::vector<std::size_t> recordStarts_;
};

}  // namespace logven::mainwin
