#pragma once
// What the result file holds for the lines of the result list: where the post of each line begins
// in the file, and the words of the search that wrote it, so that a line opens the text display at
// its post with the words highlighted. Kept beside the list, one entry per line (in a temporary file
// as the lines are), and valid only for
// the file as it was written: another search (of another window too) that rewrote the file makes
// the places stale.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileIdentity.h"
#include "mainwin/SpooledRecords.h"

namespace logven::mainwin {

class ResultPosts {
 public:
  // A new run: no lines, no file.
  void Clear();
  // The next line of the list, with where its post begins in the result text (or no post).
  void Add(std::optional<std::uint64_t> postStart);
  // The run wrote the file at path; its result text begins at resultTextStart.
  void Written(const std::string& path, std::uint64_t resultTextStart, std::vector<std::string> keywords);

  // Where the post of list line row begins in the file, while the file is still the one written.
  std::optional<std::uint64_t> FileOffsetOf(std::size_t row) const;
  // Where a place of the result text lies in the file, while the file is still the one written.
  std::optional<std::uint64_t> FileOffsetOfText(std::uint64_t resultTextOffset) const;
  // Where the post of list line row begins in the result text (none for a line without a post).
  std::optional<std::uint64_t> PostStartOf(std::size_t row) const;
  std::size_t size() const { return starts_.size(); }
  // The words of the search, while the file at path is still the one written; none otherwise.
  std::vector<std::string> KeywordsFor(const std::string& path) const;

 private:
  bool StillWritten() const;
  SpooledRecords starts_;  // 8 bytes each, kNone for lines that stand for no post
  std::string path_;
  std::uint64_t textStart_ = 0;
  std::vector<std::string> keywords_;
  engine::FileIdentity written_;  // the file as the run left it
};

}  // namespace logven::mainwin
