#pragma once
// What a run's summary or result text holds, read back the way the result file gets it
// (TextSpool::CopyTo), for tests to look at.
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sink/TextSpool.h"

namespace logven::testing {

// The whole text, CR LF included. A copy that fails shows in the text.
inline std::string SpoolText(const engine::TextSpool& spool) {
  const int fd = ::memfd_create("spool", MFD_CLOEXEC);
  if (fd < 0) return "[no memory file for the spool]";
  std::string text;
  if (spool.CopyTo(fd) && ::lseek(fd, 0, SEEK_SET) == 0) {
    char chunk[1 << 14];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(got));
  } else {
    text += "[the spool could not be copied]";
  }
  ::close(fd);
  return text;
}

// The lines, without their CR LF.
inline std::vector<std::string> SpoolLines(const engine::TextSpool& spool) {
  const std::string text = SpoolText(spool);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, p - start));
    start = p + 2;
  }
  return lines;
}

}  // namespace logven::testing
