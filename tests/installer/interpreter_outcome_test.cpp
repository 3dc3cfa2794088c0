// What the installer does after a command of the interpreter that it relies on: the backup
// folder made by "md", a file set aside by "move". The interpreter does not say whether it did
// it, so the run looks, waits for a held file once, and names what stood in the way.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "installer/backup_move.h"
#include "installer/run_plan.h"
#include "installer/steps.h"
#include "platform/platform.h"
#include "tests/support/forwarding_file_system.h"
#include "tests/support/in_temporary_folder.h"
#include "tests/support/recording_console.h"

namespace {

using platform::ErrorKind;
using platform::Status;
using testsupport::CurrentTemporaryFolder;

// The real interpreter, except for the commands beginning with `dropped`, which do nothing.
class DroppingProcesses : public platform::Processes {
  public:
    explicit DroppingProcesses(std::string dropped) : dropped_(std::move(dropped)) {}

    int dropCount = 0;

    int runCommand(const std::string& commandLine) override {
        if (commandLine.rfind(dropped_, 0) == 0) {
            ++dropCount;
            return 1;
        }
        return real().runCommand(commandLine);
    }
    platform::ConsoleProgramEnd runInNewConsoleAndWait(const std::string& commandLine,
                                                       const std::string& folder) override {
        return real().runInNewConsoleAndWait(commandLine, folder);
    }
    platform::Status startBatchFileDetached(const std::string& batchFile, void* owner) override {
        return real().startBatchFileDetached(batchFile, owner);
    }
    std::string ownExecutableFolder() override { return real().ownExecutableFolder(); }

  private:
    static platform::Processes& real() { return platform::realPlatform().processes; }
    std::string dropped_;
};

// The real file system, with the answers of its looks at rights chosen by the test, and the
// waits for held files counted.
class ChosenRights : public testsupport::ForwardingFileSystem {
  public:
    ChosenRights() : ForwardingFileSystem(platform::realPlatform().files) {}

    std::map<std::string, Status> replaceable;
    std::map<std::string, Status> folders;
    std::map<std::string, int> waits;

    Status checkReplaceable(const std::string& path) override {
        const auto chosen = replaceable.find(path);
        return chosen != replaceable.end() ? chosen->second
                                           : ForwardingFileSystem::checkReplaceable(path);
    }
    Status checkFolderChangeable(const std::string& folder) override {
        const auto chosen = folders.find(folder);
        return chosen != folders.end() ? chosen->second
                                       : ForwardingFileSystem::checkFolderChangeable(folder);
    }
    std::map<std::string, Status> held;  // what the wait for a file ends with
    std::map<std::string, int> deletions;

    Status waitWhileHeld(const std::string& path) override {
        ++waits[path];
        const auto chosen = held.find(path);
        return chosen != held.end() ? chosen->second : ForwardingFileSystem::waitWhileHeld(path);
    }
    Status deleteFile(const std::string& path) override {
        ++deletions[path];
        return ForwardingFileSystem::deleteFile(path);
    }
};

struct Fixture {
    explicit Fixture(const std::string& dropped) : processes(dropped) {}

    ChosenRights files;
    DroppingProcesses processes;
    testsupport::RecordingConsole console;
    platform::Platform platform{files, processes, console};
    installer::InstallerContext context{platform};
};

constexpr char kLive[] = "database\\countries.sav";
constexpr char kBackup[] = "database\\bak\\countries.sav";

struct MoveCase {
    const char* what;
    Status replaceable;  // what the file itself answers after the move did not happen
    Status backupFolder;
    int moves;  // tries of the move
    ErrorKind kind;
    const char* cause;
};

const MoveCase kMoveCases[] = {
    {"nothing in the way: the interpreter's slip is tried again",
     {},
     {},
     3,
     ErrorKind::other,
     "the command interpreter's move did not move it"},
    {"held by another program",
     Status::failure("in use", ErrorKind::inUse),
     {},
     1,
     ErrorKind::inUse,
     "in use"},
    {"denied to the user",
     Status::failure("Access is denied.", ErrorKind::accessDenied),
     {},
     1,
     ErrorKind::accessDenied,
     "Access is denied."},
    {"read-only, in a backup folder the user may not write",
     Status::failure("read-only", ErrorKind::readOnly),
     Status::failure("Permission denied", ErrorKind::accessDenied), 1, ErrorKind::accessDenied,
     "Permission denied"},
};

class MoveNotDone : public testing::TestWithParam<MoveCase> {};

// However often the move is tried, the file is waited for once: one bound per file in all.
TEST_P(MoveNotDone, IsWaitedForOnceAndNamedByItsCause) {
    const MoveCase& c = GetParam();
    CurrentTemporaryFolder game;
    game.write("database/countries.sav", "list");
    std::filesystem::create_directory("database/bak");
    Fixture f("move ");
    f.files.replaceable[kLive] = c.replaceable;
    f.files.folders["database\\bak"] = c.backupFolder;

    const installer::BackupMove move = installer::moveToBackup(f.context, kLive, kBackup);

    EXPECT_FALSE(move.moved);
    EXPECT_EQ(f.processes.dropCount, c.moves);
    EXPECT_EQ(f.files.waits[kLive], 1);
    EXPECT_EQ(move.why.kind, c.kind);
    EXPECT_EQ(move.why.why,
              std::string("moving it to database\\bak\\countries.sav failed: ") + c.cause);
    EXPECT_EQ(game.read("database/countries.sav"), "list");
}

INSTANTIATE_TEST_SUITE_P(BackupMove, MoveNotDone, testing::ValuesIn(kMoveCases),
                         [](const auto& test) {
                             std::string name = test.param.what;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

struct FolderCase {
    const char* what;
    bool fileInTheWay;    // a file named database\bak
    const char* dropped;  // the command that does nothing
    Status databaseRights;
    const char* named;  // the sentence on standard error
};

const FolderCase kFolderCases[] = {
    {"a file of that name",
     true,
     "no command is dropped",
     {},
     "database\\bak: could not be made: a file of that name is in the way"},
    {"md did nothing",
     false,
     "md ",
     {},
     "database\\bak: could not be made: the command interpreter's md did not make it"},
    {"a database folder the user may not write", false, "md ",
     Status::failure("Permission denied", ErrorKind::accessDenied),
     "database\\bak: could not be made: Permission denied"},
};

class BackupFolderNotMade : public testing::TestWithParam<FolderCase> {};

TEST_P(BackupFolderNotMade, StopsTheStepBeforeAnyMoveAndSaysWhy) {
    const FolderCase& c = GetParam();
    CurrentTemporaryFolder game;
    game.write("database/countries.sav", "San Marino\r\n");
    if (c.fileInTheWay) {
        game.write("database/bak", "mine");
    }
    Fixture f(c.dropped);
    f.files.folders["database"] = c.databaseRights;

    EXPECT_THROW(installer::swapCountryList(f.context), installer::RunFailed);

    EXPECT_NE(f.console.errors.find(c.named), std::string::npos) << f.console.errors;
    EXPECT_EQ(f.files.waits.count(kLive), 0u) << "no move was prepared";
    EXPECT_EQ(game.read("database/countries.sav"), "San Marino\r\n");
}

INSTANTIATE_TEST_SUITE_P(CountryList, BackupFolderNotMade, testing::ValuesIn(kFolderCases),
                         [](const auto& test) {
                             std::string name = test.param.what;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// A backup still held once the wait's bound has passed stops the clean-up there: neither the
// interpreter's "del" nor a deletion of ours meets it and waits for it once more.
TEST(CleanUp, ABackupHeldPastTheBoundIsWaitedForOnce) {
    CurrentTemporaryFolder game;
    game.write("database/bak/countries.sav", "list");
    game.write("art_01.bak", "old");
    Fixture f("pause");
    Status held = Status::failure("The process cannot access the file.", ErrorKind::inUse);
    held.heldSeconds = 5;
    f.files.held["art_01.bak"] = held;
    installer::RecordedRun run;
    run.backupFolderIsOurs = true;
    run.backups = installer::plannedBackups();
    run.planWritten = true;
    run.workComplete = true;

    const std::optional<installer::Problem> left = installer::cleanUpBackups(f.context, run);

    ASSERT_TRUE(left);
    EXPECT_EQ(left->subject, "art_01.bak");
    EXPECT_EQ(left->why.kind, ErrorKind::inUse);
    EXPECT_EQ(f.files.waits["art_01.bak"], 1);
    EXPECT_EQ(f.files.deletions["art_01.bak"], 0);
    // Nothing of the run's is deleted yet: the next start finishes the clean-up from its record.
    EXPECT_EQ(game.read("art_01.bak"), "old");
    EXPECT_EQ(game.read("database/bak/countries.sav"), "list");
}

}  // namespace
