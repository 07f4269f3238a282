#pragma once
// FileCopy: copies one file to another through a fixed buffer and gives the copy the source's
// modification time. An existing destination is replaced without a question.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace logven {

inline constexpr std::size_t CopyBufferSize = 32768;

// The source cannot be opened: "ﾌｧｲﾙ <source> は開けません" (UTF-8).
class EFOpenError : public std::runtime_error {
 public:
  explicit EFOpenError(const std::string& path);
};
// The destination cannot be created: "ﾌｧｲﾙ <destination> を作成できません" (UTF-8).
class EFCreateError : public std::runtime_error {
 public:
  explicit EFCreateError(const std::string& path);
};

// Throws EFOpenError or EFCreateError; a failed read or write in the middle ends the copy quietly
// (the destination then holds what was written).
void FileCopy(const std::string& source, const std::string& destination);

}  // namespace logven
