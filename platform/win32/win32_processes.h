#pragma once

#include "platform/processes.h"

namespace platform::win32 {

// Process services of the Win32 API and the C runtime.
class Win32Processes : public Processes {
  public:
    int runCommand(const std::string& commandLine) override;
    ConsoleProgramEnd runInNewConsoleAndWait(const std::string& commandLine,
                                             const std::string& workingFolder) override;
    Status startBatchFileDetached(const std::string& batchFile, void* ownerWindow) override;
    std::string ownExecutableFolder() override;
};

}  // namespace platform::win32
