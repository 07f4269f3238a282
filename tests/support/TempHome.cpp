/*
 * Gives the test process a private home: isolateHome makes a fresh folder under the system
 * temporary folder and points the home, XDG and temporary-folder variables at folders inside it.
 * It also records that folder in a static slot, which tempHome and makeTempDir read and an exit
 * handler removes. makeTempDir needs isolateHome to have run first.
 */
#include "TempHome.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace logven::testing {

namespace {
std::string& homeSlot() {
  static std::string home;
  return home;
}

void removeAtExit() {
  std::error_code ec;
  // The folder is kept when LOGVEN_KEEP_TEST_HOME is set; any error is swallowed through ec
  // because this runs at exit.
  if (!homeSlot().empty() && !std::getenv("LOGVEN_KEEP_TEST_HOME")) fs::remove_all(homeSlot(), ec);
}
}  // namespace

const std::string& tempHome() {
  return homeSlot();
}

void isolateHome() {
  std::string tmpl = (fs::temp_directory_path() / "logven-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so afterwards tmpl holds the real path.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary home");
  homeSlot() = tmpl;
  const fs::path home(tmpl);
  const struct {
    const char* name;
    fs::path path;
  } vars[] = {
      {"HOME", home / "home"},
      {"XDG_CONFIG_HOME", home / "home/.config"},
      {"XDG_DATA_HOME", home / "home/.local/share"},
      {"XDG_CACHE_HOME", home / "home/.cache"},
      {"XDG_RUNTIME_DIR", home / "run"},
      {"TMPDIR", home / "tmp"},
  };
  for (const auto& v : vars) {
    fs::create_directories(v.path);
    setenv(v.name, v.path.c_str(), 1);
  }
  // The runtime folder is set to owner-only (0700), replacing whatever mode create_directories
  // gave it.
  fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
  std::atexit(removeAtExit);
}

std::string makeTempDir(const std::string& prefix) {
  std::string tmpl = (fs::path(homeSlot()) / "tmp" / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
  return tmpl;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace logven::testing
