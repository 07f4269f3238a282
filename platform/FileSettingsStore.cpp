#include "platform/FileSettingsStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/FileIdentity.h"
#include "identity/ProgramIdentity.h"
#include "platform/AtomicWrite.h"
#include "platform/EmptyFolders.h"
#include "shiftjis/AsciiCase.h"

namespace logven::platform {
namespace {

constexpr const char* kFileHeader = "Windows Registry Editor Version 5.00";

// Key paths hold no control characters: they would break the line layout of the file.
bool validKeyPath(const std::string& path) {
  return std::none_of(path.begin(), path.end(), [](unsigned char c) { return c < 0x20; });
}

struct Key {
  std::string path;  // as first written; "" is the hive's root
  std::vector<std::pair<std::string, std::string>> values;
};

// One hive held in memory while it is read or changed.
struct Hive {
  std::vector<Key> keys{Key{}};  // the root first, then in order of creation, parents before children

  Key* find(const std::string& path) {
    for (auto& k : keys)
      if (text::SameIgnoringAsciiCase(k.path, path)) return &k;
    return nullptr;
  }

  // Creates the key and the keys above it; each existing level keeps its written case.
  Key* create(const std::string& path) {
    Key* key = find("");
    std::string built;
    std::size_t i = 0;
    while (i < path.size()) {
      std::size_t next = path.find('\\', i);
      if (next == std::string::npos) next = path.size();
      std::string candidate = built.empty() ? path.substr(i, next - i) : built + "\\" + path.substr(i, next - i);
      key = find(candidate);
      if (!key) {
        keys.push_back(Key{candidate, {}});
        key = &keys.back();
      }
      built = key->path;
      i = next + 1;
    }
    return key;
  }

  // Only the root is left, without values: the hive holds nothing.
  bool empty() const { return keys.size() == 1 && keys.front().path.empty() && keys.front().values.empty(); }

  static bool isBelow(const std::string& path, const std::string& parent) {
    if (parent.empty()) return !path.empty();
    return path.size() > parent.size() + 1 && path[parent.size()] == '\\' &&
           text::SameIgnoringAsciiCase(path.substr(0, parent.size()), parent);
  }
};

std::string escapeText(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[5];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

// Reads one quoted text starting at line[pos] == '"'; pos ends after the closing quote.
bool readQuoted(const std::string& line, std::size_t& pos, std::string& out) {
  if (pos >= line.size() || line[pos] != '"') return false;
  ++pos;
  out.clear();
  while (pos < line.size()) {
    char c = line[pos++];
    if (c == '"') return true;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= line.size()) return false;
    char e = line[pos++];
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        if (pos + 2 > line.size() || !std::isxdigit(static_cast<unsigned char>(line[pos])) ||
            !std::isxdigit(static_cast<unsigned char>(line[pos + 1])))
          return false;
        out += static_cast<char>(std::stoi(line.substr(pos, 2), nullptr, 16));
        pos += 2;
        break;
      }
      default:
        out += e;
    }
  }
  return false;
}

Hive parseHive(const QByteArray& bytes, RootKey root) {
  Hive hive;
  const std::string rootName = rootKeyName(root);
  Key* current = nullptr;
  std::string text = bytes.toStdString();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      std::string full = line.substr(1, line.size() - 2);
      current = nullptr;
      if (full == rootName) {
        current = hive.create("");
      } else if (full.size() > rootName.size() && full.compare(0, rootName.size(), rootName) == 0 &&
                 full[rootName.size()] == '\\') {
        current = hive.create(full.substr(rootName.size() + 1));
      }
      continue;
    }
    if (!current || line.empty() || line.front() != '"') continue;
    std::size_t pos = 0;
    std::string name, value;
    if (!readQuoted(line, pos, name) || pos >= line.size() || line[pos] != '=') continue;
    ++pos;
    if (!readQuoted(line, pos, value)) continue;
    current->values.emplace_back(std::move(name), std::move(value));
  }
  return hive;
}

QByteArray formatHive(const Hive& hive, RootKey root) {
  std::string out = std::string(kFileHeader) + "\n";
  const std::string rootName = rootKeyName(root);
  for (const auto& key : hive.keys) {
    out.append("\n[").append(rootName).append(key.path.empty() ? "" : "\\").append(key.path).append("]\n");
    for (const auto& [name, value] : key.values)
      out.append("\"").append(escapeText(name)).append("\"=\"").append(escapeText(value)).append("\"\n");
  }
  return QByteArray::fromStdString(out);
}

Hive loadHive(const std::string& file, RootKey root) {
  QFile f(QString::fromStdString(file));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return parseHive(f.readAll(), root);
}

// A kernel lock on the file beside the hive: the kernel drops it when its holder ends, also when
// killed, so a dead writer never blocks the next one. Waits up to 10 s for a live writer. The writer
// that empties the hive removes the file while it holds the lock; a writer that was waiting for that
// file then holds a lock on a file that no longer has the name, sees it (stale) and tries anew.
class HiveLock {
 public:
  explicit HiveLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ < 0) {
      stale_ = errno == ENOENT;  // the folder went with the last emptied hive
      return;
    }
    for (int waited = 0; waited < 10000; waited += 10) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        struct stat held {};
        stale_ = ::fstat(fd_, &held) != 0 || !engine::IdentityOf(held).SameFile(engine::IdentityOf(path));
        locked_ = !stale_;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~HiveLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool locked() const { return locked_; }
  bool stale() const { return stale_; }

 private:
  int fd_;
  bool locked_ = false;
  bool stale_ = false;
};

// Earlier builds wrote the hive through a temporary "<hive>.XXXXXX" (six letters or digits); one that
// a kill left behind goes at the next change, which holds the hive's lock.
void removeSaveFileLeftovers(const std::string& file) {
  const std::string folder = parentFolder(file);
  const std::string stem = file.substr(folder.size() + 1) + ".";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() == stem.size() + 6 && name.compare(0, stem.size(), stem) == 0 &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                    [](unsigned char c) { return std::isalnum(c) != 0; }))
      ::unlinkat(::dirfd(dir), name.c_str(), 0);
  }
  ::closedir(dir);
}

// Runs one change under the hive's lock: read, change, write atomically. The change gives false when
// it changed nothing that must be written (and the call's result is then false). A hive that the
// change leaves empty goes, with its lock file and the store's folders that this empties.
template <typename Change>
bool changeHive(const std::string& folder, const std::string& top, const std::string& file, RootKey root,
                Change change) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (!QDir().mkpath(QString::fromStdString(folder))) return false;
    HiveLock lock(file + ".lock");
    if (lock.stale()) continue;
    if (!lock.locked()) return false;
    Hive hive = loadHive(file, root);
    if (!change(hive)) return false;
    if (hive.empty()) {
      removeStaleTemporaries(file);
      removeSaveFileLeftovers(file);
      if (::unlink(file.c_str()) != 0 && errno != ENOENT) return false;
      ::unlink((file + ".lock").c_str());
      removeEmptyFolders(folder, top);
      return true;
    }
    removeSaveFileLeftovers(file);
    // A temporary file beside the hive, renamed onto it: a link at the hive's name is replaced.
    return replaceFileAtomically(file, formatHive(hive, root).toStdString());
  }
  return false;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string folder, std::string top)
    : folder_(std::move(folder)), top_(top.empty() ? parentFolder(folder_) : std::move(top)) {}

std::string FileSettingsStore::configHome() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
}

std::string FileSettingsStore::defaultFolder() {
  return configHome() + "/" + ProgramIdentity::kVendor + "/registry";
}

std::string FileSettingsStore::hiveFile(RootKey root) const {
  return folder_ + "/" + rootKeyName(root) + ".reg";
}

bool FileSettingsStore::keyExists(RootKey root, const std::string& path) {
  auto at = normaliseKey(root, path);
  if (at.path.empty()) return true;
  Hive hive = loadHive(hiveFile(at.root), at.root);
  return hive.find(at.path) != nullptr;
}

bool FileSettingsStore::createKey(RootKey root, const std::string& path) {
  auto at = normaliseKey(root, path);
  if (!validKeyPath(at.path)) return false;
  if (keyExists(at.root, at.path)) return true;
  return changeHive(folder_, top_, hiveFile(at.root), at.root, [&](Hive& hive) {
    hive.create(at.path);
    return true;
  });
}

std::optional<std::string> FileSettingsStore::readValue(RootKey root, const std::string& path,
                                                        const std::string& name) {
  auto at = normaliseKey(root, path);
  Hive hive = loadHive(hiveFile(at.root), at.root);
  Key* key = hive.find(at.path);
  if (!key) return std::nullopt;
  for (const auto& [n, v] : key->values)
    if (text::SameIgnoringAsciiCase(n, name)) return v;
  return std::nullopt;
}

bool FileSettingsStore::writeValue(RootKey root, const std::string& path, const std::string& name,
                                   const std::string& value) {
  auto at = normaliseKey(root, path);
  if (!validKeyPath(at.path)) return false;
  return changeHive(folder_, top_, hiveFile(at.root), at.root, [&](Hive& hive) {
    Key* key = hive.create(at.path);
    for (auto& [n, v] : key->values)
      if (text::SameIgnoringAsciiCase(n, name)) {
        v = value;
        return true;
      }
    key->values.emplace_back(name, value);
    return true;
  });
}

bool FileSettingsStore::deleteValue(RootKey root, const std::string& path, const std::string& name) {
  auto at = normaliseKey(root, path);
  if (!readValue(at.root, at.path, name)) return false;
  return changeHive(folder_, top_, hiveFile(at.root), at.root, [&](Hive& hive) {
    Key* key = hive.find(at.path);
    if (!key) return false;
    auto it = std::find_if(key->values.begin(), key->values.end(),
                           [&](auto& nv) { return text::SameIgnoringAsciiCase(nv.first, name); });
    if (it == key->values.end()) return false;
    key->values.erase(it);
    return true;
  });
}

bool FileSettingsStore::deleteKey(RootKey root, const std::string& path) {
  auto at = normaliseKey(root, path);
  if (at.path.empty()) return false;  // a hive's root is not removed
  if (!keyExists(at.root, at.path)) return false;
  return changeHive(folder_, top_, hiveFile(at.root), at.root, [&](Hive& hive) {
    std::size_t before = hive.keys.size();
    std::erase_if(hive.keys, [&](const Key& k) {
      return text::SameIgnoringAsciiCase(k.path, at.path) || Hive::isBelow(k.path, at.path);
    });
    return hive.keys.size() != before;
  });
}

std::vector<std::string> FileSettingsStore::subkeyNames(RootKey root, const std::string& path) {
  auto at = normaliseKey(root, path);
  std::vector<std::string> names;
  if (at.root == RootKey::Users && at.path.empty()) names.push_back(".Default");
  Hive hive = loadHive(hiveFile(at.root), at.root);
  if (!at.path.empty() && !hive.find(at.path)) return names;
  for (const auto& k : hive.keys) {
    if (!Hive::isBelow(k.path, at.path)) continue;
    std::string rest = at.path.empty() ? k.path : k.path.substr(at.path.size() + 1);
    if (rest.find('\\') == std::string::npos) names.push_back(rest);
  }
  return names;
}

std::vector<std::string> FileSettingsStore::valueNames(RootKey root, const std::string& path) {
  auto at = normaliseKey(root, path);
  Hive hive = loadHive(hiveFile(at.root), at.root);
  std::vector<std::string> names;
  if (Key* key = hive.find(at.path))
    for (const auto& nv : key->values) names.push_back(nv.first);
  return names;
}

}  // namespace logven::platform
