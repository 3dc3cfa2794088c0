#pragma once

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/processes.h"
#include "posix/shell/shell_host.h"

namespace platform::posix {

// Processes on Linux: command lines run through our own interpreter in this process, programs
// through fork and exec, batch files in a detached process of their own.
class PosixProcesses : public Processes {
  public:
    PosixProcesses(FileSystem& files, Console& console, ShellHost& host);

    int runCommand(const std::string& commandLine) override;
    ConsoleProgramEnd runInNewConsoleAndWait(const std::string& commandLine,
                                             const std::string& workingFolder) override;
    Status startBatchFileDetached(const std::string& batchFile, void* ownerWindow) override;
    std::string ownExecutableFolder() override;

  private:
    FileSystem& files_;
    Console& console_;
    ShellHost& host_;
};

// The full path of this process's own executable; "" where the system does not tell it.
std::string ownExecutablePath();

// The program and its arguments of a command line: the first word, in double quotes when it
// holds blanks, then the rest split on blanks.
void splitProgramLine(const std::string& commandLine, std::string& program,
                      std::vector<std::string>& arguments);

}  // namespace platform::posix
