#pragma once
#include <string>

namespace logven::testing {

// The temporary folder that stands in for HOME during this test process
// (set up by the test main before any test runs).
const std::string& tempHome();

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR and TMPDIR at a fresh
// folder under the system temporary folder. Called once by the test main.
void isolateHome();

// A new empty folder below the temporary home, for one test.
std::string makeTempDir(const std::string& prefix = "t");

// Reads and writes whole files as bytes.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace logven::testing
