#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "installer/run_undo.h"
#include "platform/platform.h"
#include "tests/support/path_failing_file_system.h"
#include "tests/support/recording_console.h"
#include "tests/support/temporary_folder.h"

namespace installer_test {

// Standard output and the command lines run, in one transcript (the console's output): console
// text as written, each command line as "<command>". Standard error is kept apart.
using testsupport::RecordingConsole;

// Runs the file commands through the real interpreter; "pause" and the editor are only recorded
// (no user, no editor in a unit test).
class RecordingProcesses : public platform::Processes {
  public:
    RecordingProcesses(platform::Processes& real, RecordingConsole& console)
        : real_(real), console_(console) {}

    std::vector<std::string> commands;

    int runCommand(const std::string& commandLine) override;
    platform::ConsoleProgramEnd runInNewConsoleAndWait(const std::string& commandLine,
                                                       const std::string& workingFolder) override {
        return real_.runInNewConsoleAndWait(commandLine, workingFolder);
    }
    platform::Status startBatchFileDetached(const std::string& batchFile,
                                            void* ownerWindow) override {
        return real_.startBatchFileDetached(batchFile, ownerWindow);
    }
    std::string ownExecutableFolder() override { return real_.ownExecutableFolder(); }

  private:
    platform::Processes& real_;
    RecordingConsole& console_;
};

// A platform whose console and command runs are recorded, over the real file system.
struct TestPlatform {
    TestPlatform();

    RecordingConsole console;
    RecordingProcesses processes;
    testsupport::PathFailingFileSystem files;
    platform::Platform platform;
};

// What the run's undo does after a step failed in the current folder: every backup the steps
// make put back, and "database\bak" removed when `backupFolderIsOurs`.
std::optional<installer::Problem> undoSteps(platform::FileSystem& files, bool backupFolderIsOurs);

// The progress dots in a transcript (outside the recorded command lines).
int countDots(const std::string& transcript);

}  // namespace installer_test
