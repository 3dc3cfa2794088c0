#pragma once

#include <string>

#include "platform/status.h"

namespace platform {

class Processes {
  public:
    virtual ~Processes() = default;

    // Runs one command line through the command interpreter, as the C runtime's system() does,
    // and waits for it. Returns the interpreter's exit code, or -1 when it could not be started.
    virtual int runCommand(const std::string& commandLine) = 0;

    // Starts a program in a console window of its own and waits without limit for its end. A
    // failure when it cannot start, or when it ends with an exit code other than 0.
    // `commandLine` starts with the program's path (in double quotes when it holds blanks).
    virtual Status runInNewConsoleAndWait(const std::string& commandLine,
                                          const std::string& workingFolder) = 0;

    // Starts a batch file hidden, detached from this process, and returns at once. The owner is
    // a window of the calling program (an HWND on Windows), or nullptr.
    virtual void startBatchFileDetached(const std::string& batchFile, void* ownerWindow) = 0;

    // The folder of this program's own executable file, with its trailing separator.
    virtual std::string ownExecutableFolder() = 0;
};

}  // namespace platform
