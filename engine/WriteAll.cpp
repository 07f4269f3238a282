/*
 * Loops write until every byte is out, retrying on EINTR; a write of zero bytes, or any other
 * failure, returns false.
 */
#include "WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace logven::engine {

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

}  // namespace logven::engine
