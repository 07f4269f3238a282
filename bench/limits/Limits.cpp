// logven-limits FILE...: what the machine allows for one pass over files already in the page cache,
// so that the search's figures can be read against it. Each way runs over all files, on one thread
// and on as many threads as files (up to the cores), and prints its wall seconds:
//   read      read() into a 1 MiB buffer (what `cat` does), touching nothing
//   read+nul  the same and a memchr for a NUL byte over each read
//   mmap      the files mapped whole, one byte of each page touched
//   mmap+nul  mapped in windows of 4 MiB and memchr'd for a NUL byte (a search's least work on them)
//   memchr    memchr for a NUL byte over a buffer of 1 MiB already in the cache, as many bytes as
//             the files hold (no file access at all)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 20;
constexpr std::size_t kWindow = std::size_t{4} << 20;

std::atomic<std::size_t> sink{0};  // keeps the passes from being optimised away

std::size_t SizeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

void ReadPass(const std::string& path, bool nul) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  std::vector<char> buffer(kBuffer);
  std::size_t found = 0;
  while (true) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got <= 0) break;
    if (nul && std::memchr(buffer.data(), 0, static_cast<std::size_t>(got))) ++found;
  }
  ::close(fd);
  sink += found;
}

void MapPass(const std::string& path, bool nul) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  const std::size_t size = SizeOf(path);
  std::size_t found = 0;
  if (!nul) {
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      ::madvise(map, size, MADV_SEQUENTIAL);
      const auto* p = static_cast<const unsigned char*>(map);
      for (std::size_t i = 0; i < size; i += 4096) found += p[i];
      ::munmap(map, size);
    }
  } else {
    for (std::size_t at = 0; at < size; at += kWindow) {
      const std::size_t n = std::min(kWindow, size - at);
      void* map = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, static_cast<off_t>(at));
      if (map == MAP_FAILED) break;
      if (std::memchr(map, 0, n)) ++found;
      ::munmap(map, n);
    }
  }
  ::close(fd);
  sink += found;
}

void MemchrPass(std::size_t bytes) {
  std::vector<char> buffer(kBuffer, 'a');
  std::size_t found = 0;
  for (std::size_t done = 0; done < bytes; done += kBuffer)
    if (std::memchr(buffer.data(), 0, std::min(kBuffer, bytes - done))) ++found;
  sink += found;
}

// Wall seconds of pass over the files, shared out among `threads` threads (file by file).
double Timed(const std::vector<std::string>& files, unsigned threads, const std::function<void(std::size_t)>& pass) {
  const auto t0 = std::chrono::steady_clock::now();
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      for (std::size_t k; (k = next++) < files.size();) pass(k);
    });
  for (auto& w : workers) w.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: logven-limits FILE...\n");
    return 2;
  }
  const std::vector<std::string> files(argv + 1, argv + argc);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned many = static_cast<unsigned>(std::min<std::size_t>(cores, files.size()));
  const std::vector<std::pair<const char*, std::function<void(std::size_t)>>> ways = {
      {"read", [&](std::size_t k) { ReadPass(files[k], false); }},
      {"read+nul", [&](std::size_t k) { ReadPass(files[k], true); }},
      {"mmap", [&](std::size_t k) { MapPass(files[k], false); }},
      {"mmap+nul", [&](std::size_t k) { MapPass(files[k], true); }},
      {"memchr", [&](std::size_t k) { MemchrPass(SizeOf(files[k])); }},
  };
  for (const auto& [name, pass] : ways) Timed(files, many, pass);  // warm-up: the files into the cache
  for (const auto& [name, pass] : ways)
    std::printf("%s %.4f %.4f\n", name, Timed(files, 1, pass), Timed(files, many, pass));
  return sink.load() == 0xFFFFFFFF ? 1 : 0;
}
