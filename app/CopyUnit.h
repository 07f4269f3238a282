#pragma once
// FileCopy: copies one file to another through a fixed buffer and gives the copy the source's
// modification time and permission bits. An existing destination is replaced without a question.
// The bytes go to a temporary file beside the destination, which takes the destination's name only
// once every byte is written: a kill leaves the old file or the new one, and a symbolic link at the
// destination's name is replaced by the copy, never written through.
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
// Reading the source failed, or it gave fewer bytes than it holds: "ﾌｧｲﾙ <source> を読み込めません".
class EFReadError : public std::runtime_error {
 public:
  explicit EFReadError(const std::string& path);
};
// Writing the copy failed (a full disk, a size limit): "ﾌｧｲﾙ <destination> に書き込めません".
class EFWriteError : public std::runtime_error {
 public:
  explicit EFWriteError(const std::string& path);
};

// Throws one of the errors above; after an error the destination is as it was before the call.
void FileCopy(const std::string& source, const std::string& destination);

}  // namespace logven
