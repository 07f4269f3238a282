#pragma once
// Starting helper programs for the fault tests: straight from an argument list (posix_spawn, never a
// shell), with extra environment variables, and their standard error collected in a file.
#include <sys/types.h>

#include <string>
#include <vector>

namespace logven::robustness {

// Starts program with args (argv[1]...), the environment plus extraEnv ("NAME=value"); standard
// error goes to errFile when it is not empty. Gives the process id, or -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& extraEnv = {}, const std::string& errFile = {});

// Waits for pid; gives its wait status.
int Wait(pid_t pid);

}  // namespace logven::robustness
