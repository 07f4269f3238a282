#pragma once
// Starts a program detached from this process, with no shell and its arguments as raw bytes (file
// names that are not UTF-8 reach it unchanged). It runs in the given folder (this process's current
// folder when empty), which this process never leaves, in a session of its own, and is never waited
// for: an intermediate child exits at once, so no zombie is left behind.
#include <string>
#include <vector>

namespace logven::platform {

// 0 when the program was started, else the errno of the failed fork, change of folder or exec.
int spawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder = {});

}  // namespace logven::platform
