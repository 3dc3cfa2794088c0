#pragma once

#include <string>
#include <vector>

#include "platform/status.h"

namespace platform::posix {

// What the command interpreter needs beyond files and the console: starting programs, the
// read-only flag, full names for its messages, and waiting. Tests hand in their own.
class ShellHost {
  public:
    virtual ~ShellHost() = default;

    // Runs a program and waits for it; its exit code, or a failure when it cannot start.
    virtual Status runProgram(const std::string& program, const std::vector<std::string>& arguments,
                              int* exitCode) = 0;
    // Clears the read-only state of a file, as "del /F" does before deleting it.
    virtual Status makeWritable(const std::string& path) = 0;
    // The full name of a path, for messages.
    virtual std::string fullPath(const std::string& path) = 0;
    virtual void sleepSeconds(int seconds) = 0;
};

// The real thing: fork and exec with this process's standard streams, chmod, the current
// folder, sleep.
class PosixShellHost : public ShellHost {
  public:
    Status runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      int* exitCode) override;
    Status makeWritable(const std::string& path) override;
    std::string fullPath(const std::string& path) override;
    void sleepSeconds(int seconds) override;
};

}  // namespace platform::posix
