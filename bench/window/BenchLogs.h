#pragma once
// What the window benchmarks share: a program in a throw-away folder whose list holds the logs written
// for the run, and no display started.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempHome.h"
#include "identity/ProgramIdentity.h"
#include "mainwin/ListFile.h"
#include "platform/Launcher.h"

namespace logven::bench {

struct NoLauncher : platform::Launcher {
  platform::LaunchResult start(const platform::ProgramStart&) override { return platform::LaunchResult::Started; }
};

struct BenchLogs {
  ProgramIdentity identity;
  std::vector<std::string> paths;
};

// Writes `files` logs beside the program (writeLog(path, number from 0)) and registers them in its list.
inline BenchLogs RegisterBenchLogs(int files, const std::function<void(const std::string&, int)>& writeLog) {
  BenchLogs logs{ProgramIdentity::forExecutable(testing::makeTempDir("bench") + "/LOGVEN"), {}};
  platform::setLauncher(std::make_unique<NoLauncher>());
  for (int f = 0; f < files; ++f) {
    logs.paths.push_back(logs.identity.appDir() + "log" + std::to_string(f) + ".log");
    writeLog(logs.paths.back(), f);
  }
  mainwin::WriteListFile(logs.identity.fileListPath(), logs.paths);
  return logs;
}

}  // namespace logven::bench
