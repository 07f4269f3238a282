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
  // One memory file for each thread, written from its start each time: making a file for every
  // spool read would cost the tests that read thousands of them more than their searches.
  thread_local const int fd = ::memfd_create("spool", MFD_CLOEXEC);
  if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0 || !spool.CopyTo(fd)) return "[the spool could not be copied]";
  const off_t size = ::lseek(fd, 0, SEEK_CUR);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(got));
    if (n <= 0) return "[the spool could not be read back]";
    got += static_cast<std::size_t>(n);
  }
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
