#pragma once

#include <string>

#include "failing_file_system.h"
#include "platform/processes.h"
#include "posix/posix_processes.h"

namespace faults {

// Command lines run through our own interpreter over the failing file system, so its moves and
// deletions meet the planned fault too; starting the interpreter or a program can fail as well.
// The program's own folder is the current folder: the run stays inside the game folder.
class FailingProcesses : public platform::Processes {
  public:
    FailingProcesses(platform::FileSystem& files, platform::Console& console,
                     platform::posix::ShellHost& host, FaultCounter& counter)
        : inner_(files, console, host), counter_(counter) {}

    int runCommand(const std::string& commandLine) override {
        return counter_.shouldFail(CallKind::startProcess) ? -1 : inner_.runCommand(commandLine);
    }
    platform::ConsoleProgramEnd runInNewConsoleAndWait(const std::string& commandLine,
                                                       const std::string& workingFolder) override {
        if (counter_.shouldFail(CallKind::startProcess)) {
            return {platform::Status::failure(kInjectedError), 0};
        }
        return inner_.runInNewConsoleAndWait(commandLine, workingFolder);
    }
    // The self-deleting batch file would race with the check of the folder, and it only
    // deletes the uninstaller and itself: it is counted, never started.
    void startBatchFileDetached(const std::string&, void*) override {
        counter_.shouldFail(CallKind::startProcess);
    }
    std::string ownExecutableFolder() override { return "./"; }

  private:
    platform::posix::PosixProcesses inner_;
    FaultCounter& counter_;
};

}  // namespace faults
