#pragma once

#include <functional>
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
        if (standIn_ && outlives_) {
            // Ended at this call, the run ends only once the program it started has ended.
            const platform::ConsoleProgramEnd end = standIn_();
            return counter_.shouldFail(CallKind::startProcess)
                       ? platform::ConsoleProgramEnd{platform::Status::failure(kInjectedError), 0}
                       : end;
        }
        if (counter_.shouldFail(CallKind::startProcess)) {
            return {platform::Status::failure(kInjectedError), 0};
        }
        return standIn_ ? standIn_() : inner_.runInNewConsoleAndWait(commandLine, workingFolder);
    }
    // Runs `program` in place of every program started and waited for.
    void standIn(std::function<platform::ConsoleProgramEnd()> program, bool outlivesThisRun) {
        standIn_ = std::move(program);
        outlives_ = outlivesThisRun;
    }
    // The self-deleting batch file would race with the check of the folder, and it only
    // deletes the uninstaller and itself: it is counted, and fails as planned, never started.
    platform::Status startBatchFileDetached(const std::string&, void*) override {
        return counter_.shouldFail(CallKind::startProcess)
                   ? platform::Status::failure(kInjectedError)
                   : platform::Status::success();
    }
    std::string ownExecutableFolder() override { return "./"; }

  private:
    platform::posix::PosixProcesses inner_;
    FaultCounter& counter_;
    std::function<platform::ConsoleProgramEnd()> standIn_;
    bool outlives_ = false;
};

}  // namespace faults
