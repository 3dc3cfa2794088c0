#pragma once

#include <cstdint>
#include <string>

#include "platform/status.h"

namespace platform {

// How a program started in a console window of its own ended.
struct ConsoleProgramEnd {
    Status start;            // a failure when the program could not be started at all
    std::uint32_t exitCode;  // its exit code once it started: Windows' codes whole (0xC000013A
                             // for a closed console); on Linux 128 + the signal that ended it
};

class Processes {
  public:
    virtual ~Processes() = default;

    // Runs one command line through the command interpreter, as the C runtime's system() does,
    // and waits for it. Returns the interpreter's exit code, or -1 when it could not be started.
    virtual int runCommand(const std::string& commandLine) = 0;

    // Starts a program in a console window of its own and waits without limit for its end.
    // `commandLine` starts with the program's path (in double quotes when it holds blanks).
    virtual ConsoleProgramEnd runInNewConsoleAndWait(const std::string& commandLine,
                                                     const std::string& workingFolder) = 0;

    // Starts a batch file hidden, detached from this process, and returns at once: success once
    // it is started (what it does then is its own), else why it could not be. The owner is a
    // window of the calling program (an HWND on Windows), or nullptr.
    virtual Status startBatchFileDetached(const std::string& batchFile, void* ownerWindow) = 0;

    // The folder of this program's own executable file, with its trailing separator.
    virtual std::string ownExecutableFolder() = 0;
};

}  // namespace platform
