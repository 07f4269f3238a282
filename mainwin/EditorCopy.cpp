#include "mainwin/EditorCopy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "archive/LogTextReader.h"
#include "engine/SystemErrorText.h"
#include "engine/WriteAll.h"
#ifdef LOGVEN_ARCHIVES
#include "archive/ArchiveNames.h"
#endif

namespace logven::mainwin {

namespace {

constexpr std::size_t kBlock = std::size_t{256} << 10;

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A folder inside the one open at parent (AT_FDCWD: an absolute path), made for the user alone when
// it is not there; a link in its place, or a folder of another user, is refused. -1 and errno then.
int OpenOwnFolder(int parent, const std::string& name, bool privateToUser) {
  if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid()) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  if (privateToUser && (st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string CacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  std::string base = cache && cache[0] == '/' ? cache : std::string();
  if (base.empty()) {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : "") + "/.cache";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

const char* const kCopyFolders[] = {"VELKO RODA32", "LOGVEN-editor"};

// The folder of the copies, open; -1 and errno when it cannot be made safely. The cache is the
// user's, taken as it is (made when missing); the program's folders in it must be the user's own.
int OpenCopyFolder() {
  const std::string cache = CacheFolder();
  int dir = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (std::size_t from = 1; dir >= 0 && from < cache.size();) {
    const std::size_t slash = std::min(cache.find('/', from), cache.size());
    std::string part = cache.substr(from, slash - from);
    from = slash + 1;
    if (part.empty()) continue;
    if (::mkdirat(dir, part.c_str(), 0700) != 0 && errno != EEXIST) part.clear();
    const int next = part.empty() ? -1 : ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = errno;
    ::close(dir);
    dir = next;
    errno = error;
  }
  for (const char* name : kCopyFolders) {
    if (dir < 0) break;
    const int next = OpenOwnFolder(dir, name, name == kCopyFolders[1]);
    const int error = errno;
    ::close(dir);
    dir = next;
    errno = error;
  }
  return dir;
}

// Removes every entry of the folder open at dir (one level of folders below it).
void EmptyFolder(int dir) {
  DIR* list = ::fdopendir(::dup(dir));
  if (!list) return;
  while (const dirent* entry = ::readdir(list)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const int sub = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub >= 0) {
      EmptyFolder(sub);
      ::close(sub);
      ::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
    } else {
      ::unlinkat(dir, name.c_str(), 0);
    }
  }
  ::closedir(list);
}

bool IsArchive(const std::string& path) {
#ifdef LOGVEN_ARCHIVES
  return archive::IsArchivePath(path);
#else
  (void)path;
  return false;
#endif
}

}  // namespace

std::string EditorCopyFolder() {
  return CacheFolder() + "/" + kCopyFolders[0] + "/" + kCopyFolders[1];
}

std::string EditorCopyName(const std::string& logPath, bool archive, const std::string& member) {
  std::string name = FileNameOf(logPath);
  if (!member.empty()) {
    std::string flat = member;
    for (char& c : flat)
      if (c == '/') c = '_';
    return name + " - " + flat;
  }
  return archive ? name + ".TXT" : name;
}

void RemoveEditorCopies() {
  const int dir = OpenCopyFolder();
  if (dir < 0) return;
  EmptyFolder(dir);
  ::close(dir);
}

EditorFile FileForEditor(const std::string& editorCommand, const std::string& logPath,
                         std::optional<std::int64_t> member) {
  EditorFile file{logPath, {}, {}};
  if (editorCommand.empty()) return file;
  archive::LogTextReader text(logPath, member);
  auto fail = [&](std::string where, std::string why) {
    file.where = std::move(where);
    file.why = std::move(why);
    return file;
  };
  if (!text.why().empty()) return fail(text.where(), text.why());
  if (!text.converts()) return file;
  // Each copy in a folder of its own, so that its name is the log's whatever copies exist.
  const int dir = OpenCopyFolder();
  if (dir < 0) return fail(EditorCopyFolder(), engine::SystemErrorText(errno));
  ::close(dir);
  std::string folder = EditorCopyFolder() + "/copy-XXXXXX";
  if (!::mkdtemp(folder.data())) return fail(EditorCopyFolder(), engine::SystemErrorText(errno));
  file.path = folder + "/" + EditorCopyName(logPath, IsArchive(logPath), text.member());
  const int fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail(file.path, engine::SystemErrorText(errno));
  std::vector<char> block(kBlock);
  std::int64_t got = 0;
  bool written = true;
  while (written && (got = text.Read(block.data(), block.size())) > 0)
    written = engine::WriteAll(fd, block.data(), static_cast<std::size_t>(got));
  // Read-only: the editor tells the user that this is no file of theirs to change.
  bool done = written && got == 0 && ::fchmod(fd, 0400) == 0;
  int error = errno;
  if (::close(fd) != 0 && done) {
    done = false;
    error = errno;
  }
  if (done) return file;
  ::unlink(file.path.c_str());
  ::rmdir(folder.c_str());
  if (got < 0) return fail(text.where(), text.why());
  return fail(file.path, engine::SystemErrorText(error));
}

}  // namespace logven::mainwin
