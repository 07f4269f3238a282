#include "Fixtures.h"

#include <iconv.h>

#include <stdexcept>

#include "TempHome.h"

namespace logven::testing {

std::string Sj(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  const std::size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) throw std::runtime_error("not convertible to Shift-JIS: " + utf8);
  out.resize(out.size() - outLeft);
  return out;
}

std::vector<std::string> Cat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

std::vector<std::string> NiftyHeader(const std::string& number, int rno, const std::string& parent,
                                     const std::string& subject) {
  std::string second = "(" + std::to_string(rno) + ")";
  second.resize(7, ' ');
  second += "98/01/23 12:34  ";
  second += parent.empty() ? std::string(5, ' ') : parent;
  second += " comment";
  return {number + "/01240 HID01234  HANDLE  " + subject, second};
}

std::string WriteLog(const std::string& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir + "/" + name;
  writeFile(path, bytes);
  return path;
}

RunLines RunKeywords(KeywordRunner run, const engine::SearchRequest& request, engine::SearchHooks hooks) {
  RunLines lines;
  auto userHook = hooks.summaryLineAdded;
  hooks.summaryLineAdded = [&](std::string_view line) {
    lines.hookLines.emplace_back(line);
    if (userHook) userHook(line);
  };
  if (!hooks.breakRequested) hooks.breakRequested = [] { return false; };
  engine::SearchOutput out;
  lines.outcome = run(request, hooks, out, {});
  lines.summary = out.summary.Lines();
  lines.result = out.result.Lines();
  return lines;
}

engine::SearchOptions MemoryLogs::Options(std::size_t windowCapacity, unsigned threads) const {
  engine::SearchOptions options;
  options.threads = threads;
  options.windowCapacity = windowCapacity;
  if (windowCapacity) options.windowMaxCapacity = std::size_t{1} << 20;
  options.openSource = [this](const engine::RegisteredEntry& entry) -> std::unique_ptr<engine::ByteSource> {
    const auto it = files.find(entry.path);
    if (it == files.end()) return nullptr;
    return std::make_unique<engine::MemorySource>(it->second);
  };
  return options;
}

}  // namespace logven::testing
