#include "sink/TextSpool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace logven::engine {

namespace {
constexpr std::size_t kDirectWrite = std::size_t{64} << 10;

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// An unnamed file in the temporary folder: it disappears with its descriptor.
int OpenUnnamedTempFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string folder = (dir && *dir) ? dir : "/tmp";
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = folder + "/logven-spool-XXXXXX";
  fd = ::mkstemp(name.data());
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}
}  // namespace

TextSpool::TextSpool(std::size_t memoryLimit) : memoryLimit_(memoryLimit) {}

TextSpool::~TextSpool() {
  if (fd_ >= 0) ::close(fd_);
}

void TextSpool::AddLine(std::string_view line) {
  buffer_.append(line);
  buffer_.append("\r\n", 2);
  size_ += line.size() + 2;
  if (buffer_.size() >= memoryLimit_) Spill();
}

void TextSpool::AddCrLfText(std::string_view text) {
  size_ += text.size();
  if (text.size() >= kDirectWrite && text.size() + buffer_.size() >= memoryLimit_ / 4) {
    // A large piece goes to the file as it is, without a copy through the buffer.
    Spill();
    if (!ok_) return;
    if (!WriteAll(fd_, text.data(), text.size())) ok_ = false;
    return;
  }
  buffer_.append(text);
  if (buffer_.size() >= memoryLimit_) Spill();
}

void TextSpool::Spill() {
  if (!ok_) {
    buffer_.clear();
    return;
  }
  if (fd_ < 0) fd_ = OpenUnnamedTempFile();
  if (fd_ < 0 || !WriteAll(fd_, buffer_.data(), buffer_.size())) ok_ = false;
  buffer_.clear();
}

bool TextSpool::CopyTo(int fd) const {
  if (fd_ >= 0) {
    // The kernel copies between files without the bytes passing through this process.
    loff_t from = 0;
    const auto spilled = static_cast<std::size_t>(size_ - buffer_.size());
    while (static_cast<std::size_t>(from) < spilled) {
      const ssize_t put = ::copy_file_range(fd_, &from, fd, nullptr, spilled - static_cast<std::size_t>(from), 0);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
    }
    return CopyRest(fd, static_cast<off_t>(from));
  }
  return WriteAll(fd, buffer_.data(), buffer_.size());
}

bool TextSpool::CopyRest(int fd, off_t offset) const {
  {
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
    while (true) {
      const ssize_t got = ::pread(fd_, chunk.get(), kChunk, offset);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) break;
      if (!WriteAll(fd, chunk.get(), static_cast<std::size_t>(got))) return false;
      offset += got;
    }
  }
  return WriteAll(fd, buffer_.data(), buffer_.size());
}

std::string TextSpool::Text() const {
  std::string text;
  if (fd_ >= 0) {
    text.resize(static_cast<std::size_t>(size_) - buffer_.size());
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t got = ::pread(fd_, text.data() + done, text.size() - done, static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    text.resize(done);
  }
  text += buffer_;
  return text;
}

std::vector<std::string> TextSpool::Lines() const {
  std::vector<std::string> lines;
  const std::string text = Text();
  std::size_t start = 0;
  for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, p - start));
    start = p + 2;
  }
  return lines;
}

}  // namespace logven::engine
