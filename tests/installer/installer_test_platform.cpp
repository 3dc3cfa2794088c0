/*
 * Lets the installer's steps and undo run on real files while console text and command lines are
 * gathered in one transcript, whose order the tests can then check.
 */
#include "installer_test_platform.h"

namespace installer_test {
int RecordingProcesses::runCommand(const std::string& commandLine) {
    commands.push_back(commandLine);
    console_.output += "<" + commandLine + ">";
    if (commandLine == "pause" || commandLine == "\"editor.exe -master\"") {
        return 0;
    }
    return real_.runCommand(commandLine);
}

// Members are built in the order of their declaration, so `platform` comes last and binds to
// finished objects.
TestPlatform::TestPlatform()
    : processes(platform::realPlatform().processes, console),
      files(platform::realPlatform().files),
      platform{files, processes, console} {}

std::optional<installer::Problem> undoSteps(platform::FileSystem& files, bool backupFolderIsOurs) {
    installer::RecordedRun run;
    run.backupFolderIsOurs = backupFolderIsOurs;
    run.backups = installer::plannedBackups();
    run.planWritten = true;
    return installer::undoRun(files, run);
}

int countDots(const std::string& transcript) {
    int dots = 0;
    bool inCommand = false;
    for (const char c : transcript) {
        if (c == '<' || c == '>') {
            // Skips dots in file names: "..<del a.bak>." counts 3.
            inCommand = c == '<';
        } else if (c == '.' && !inCommand) {
            ++dots;
        }
    }
    return dots;
}

}  // namespace installer_test
