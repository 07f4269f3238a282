#include "mainwin/ExistingFile.h"

#include <sys/stat.h>

namespace logven::mainwin {

bool IsExistingFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);  // by its bytes, whatever they are
}

}  // namespace logven::mainwin
