#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "installer/run_undo.h"
#include "platform/platform.h"
#include "tests/support/forwarding_file_system.h"

namespace installer_test {

// A fresh folder that is the current folder while the test runs, as the game folder is for the
// installer; removed afterwards.
class TempGameFolder {
  public:
    TempGameFolder();
    ~TempGameFolder();
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Standard output and the command lines run, in one transcript: console text as written, each
// command line as "<command>". Standard error is kept apart.
class RecordingConsole : public platform::Console {
  public:
    std::string transcript;
    std::string errors;

    void write(std::string_view text) override { transcript += text; }
    void writeError(std::string_view text) override { errors += text; }
    bool readLine(std::string&) override { return false; }
    void showMessage(const std::string& text) override { errors += text; }
};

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
    void startBatchFileDetached(const std::string& batchFile, void* ownerWindow) override {
        real_.startBatchFileDetached(batchFile, ownerWindow);
    }
    std::string ownExecutableFolder() override { return real_.ownExecutableFolder(); }

  private:
    platform::Processes& real_;
    RecordingConsole& console_;
};

// The real file system, with failures aimed at chosen files. Paths are compared with '\'
// taken as '/'.
class FaultyFileSystem : public testsupport::ForwardingFileSystem {
  public:
    explicit FaultyFileSystem(platform::FileSystem& real) : ForwardingFileSystem(real) {}

    std::set<std::string> refuseOpenForReading;  // "Access is denied."
    std::set<std::string> refuseOpenForWriting;  // "Access is denied."
    std::set<std::string> failWritesTo;          // opens, then every write fails: a full disk
    std::set<std::string> failReadsOf;           // opens, then reading fails
    std::set<std::string> refuseRenameFrom;      // the rename fails

    std::unique_ptr<platform::InputFile> openForReading(const std::string& path,
                                                        std::string* why) override;
    std::unique_ptr<platform::OutputFile> openForWriting(const std::string& path,
                                                         std::string* why) override;
    platform::Status renameFile(const std::string& from, const std::string& to) override;
};

// A platform whose console and command runs are recorded, over the real file system.
struct TestPlatform {
    TestPlatform();

    RecordingConsole console;
    RecordingProcesses processes;
    FaultyFileSystem files;
    platform::Platform platform;
};

// What the run's undo does after a step failed in the current folder: every backup the steps
// make put back, and "database\bak" removed when `backupFolderIsOurs`.
std::optional<installer::Problem> undoSteps(platform::FileSystem& files, bool backupFolderIsOurs);

// The progress dots in a transcript (outside the recorded command lines).
int countDots(const std::string& transcript);

// Every file under a folder with its content, and every folder as "path/".
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder);

}  // namespace installer_test
