#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "database_folder.h"
#include "installer/installer_context.h"
#include "installer/run_plan.h"
#include "installer/run_undo.h"
#include "installer/steps.h"
#include "platform/platform.h"
#include "tests/support/file_contents.h"
#include "tests/support/path_failing_file_system.h"
#include "tests/support/recording_console.h"
#include "tests/support/temporary_folder.h"

namespace database_tests {
namespace {

using testsupport::PathFault;
using testsupport::readFile;
using testsupport::writeFile;

using testsupport::RecordingConsole;

// Understands exactly the interpreter's "move <from> <to>" and records every command line, so
// the step's command lines can be checked without 208 starts of the interpreter (a second each
// under Wine); the end-to-end tests run them through the real one.
class MovingProcesses : public platform::Processes {
  public:
    // Takes the file system the step itself uses, which must outlive this object because only a
    // reference is kept.
    explicit MovingProcesses(platform::FileSystem& files) : files_(files) {}

    int runCommand(const std::string& commandLine) override {
        // Recorded before anything can fail, so repeated attempts at one move appear as separate
        // entries.
        commands.push_back(commandLine);
        // Returning before the rename leaves the source file where it was, so the step sees a
        // non-zero exit code and an unmoved file.
        if (movesLeftUndone > 0) {
            --movesLeftUndone;  // as an interpreter that failed to start would leave it
            return 1;
        }
        // Splitting at white space is enough because the paths in these tests contain no spaces.
        std::istringstream words(commandLine);
        std::string verb, from, to, extra;
        words >> verb >> from >> to;
        // The last condition tries to read a fourth word: "move a b c" is rejected just like "move
        // a".
        if (verb != "move" || from.empty() || to.empty() || (words >> extra)) {
            // ADD_FAILURE marks the test as failed without leaving the function; the ASSERT macros
            // return void and could not be used in a function that returns int.
            ADD_FAILURE() << "unexpected command line: " << commandLine;
            return 1;
        }
        // Turns the rename's success into an exit code: 0 for a file that was moved, 1 for one
        // that was not.
        return files_.renameFile(from, to) ? 0 : 1;
    }
    platform::ConsoleProgramEnd runInNewConsoleAndWait(const std::string&,
                                                       const std::string&) override {
        return {platform::Status::failure("not expected here"), 0};
    }
    platform::Status startBatchFileDetached(const std::string&, void*) override {
        return platform::Status::failure("not expected here");
    }
    std::string ownExecutableFolder() override { return {}; }

    std::vector<std::string> commands;
    int movesLeftUndone = 0;  // the first this many command lines do nothing

  private:
    platform::FileSystem& files_;
};

// Uses forward slashes, while the command lines and messages checked below spell the same path
// with backslashes.
std::string live(int n) {
    return "database/country" + std::to_string(n) + ".sav";
}
// Takes a whole name instead of a number because countries 34 and 41 have a second backup, such as
// country34_tmp.sav.
std::string bak(const std::string& name) {
    return "database/bak/" + name;
}

// What every country file holds after one complete step.
std::string installed(int n) {
    // The exchanged file keeps the origin line of the country it came from but carries the pair
    // code of the country it now stands for: origin 41 with "22" here, origin 34 with "29" below.
    if (n == 34) {
        return withCrLf(pairCountryLines(41, "22", true));
    }
    if (n == 41) {
        return withCrLf(pairCountryLines(34, "29", true));
    }
    return withCrLf(countryLines(n, true));
}

// Counts only the dots, so a test can check the progress without fixing the rest of the output.
std::size_t dots(const std::string& out) {
    return static_cast<std::size_t>(std::count(out.begin(), out.end(), '.'));
}

// One execution of the step with all it needs. The members are declared in the order they depend
// on each other; since destruction goes the other way round, the context goes first and the file
// system after the processes that refer to it.
struct StepRun {
    RecordingConsole console;
    std::unique_ptr<testsupport::PathFailingFileSystem> files;
    std::unique_ptr<MovingProcesses> processes;
    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<installer::InstallerContext> context;

    // The step runs inside the constructor, so faults and undone moves must be handed in here;
    // setting them on the finished object would have no effect on the run.
    explicit StepRun(
        const std::function<void(testsupport::PathFailingFileSystem&)>& planFaults = {},
        int movesLeftUndone = 0) {
        files =
            std::make_unique<testsupport::PathFailingFileSystem>(platform::realPlatform().files);
        // Calling an empty std::function throws, and the default argument is an empty one.
        if (planFaults) {
            planFaults(*files);
        }
        processes = std::make_unique<MovingProcesses>(*files);
        processes->movesLeftUndone = movesLeftUndone;
        platform.reset(new platform::Platform{*files, *processes, console});
        context = std::make_unique<installer::InstallerContext>(*platform);
        try {
            // Only RunFailed counts as the step's own way of ending the run; another exception
            // leaves the constructor and fails the test.
            installer::exchangeCountryDatabases(*context);
        } catch (const installer::RunFailed&) {
            failed = true;
        }
    }

    // What the run's undo does after the step failed; the backup folder was there before.
    void undo() {
        // The record is put together by hand because the step runs here without the surrounding
        // program. The undo gets the real file system, so the planned faults no longer apply to
        // it, and an empty result means it had nothing to report.
        installer::RecordedRun recorded;
        recorded.backups = installer::plannedBackups();
        recorded.planWritten = true;
        EXPECT_FALSE(installer::undoRun(platform::realPlatform().files, recorded).has_value());
    }

    // The initialiser takes effect before the constructor's body, so the value set in the catch
    // block stays.
    bool failed = false;
};

TEST(DatabaseStep, ExchangesAndSweepsEveryFile) {
    testsupport::CurrentTemporaryFolder folder;
    makeDatabaseFolders();
    writeCountryFiles(withLf);
    writeFile(live(200), "");  // an empty source gives an empty file
    StepRun run;
    const installer::InstallerContext& context = *run.context;

    EXPECT_FALSE(run.failed);
    EXPECT_FALSE(context.warned);
    EXPECT_EQ(run.console.errors, "");
    // One dot for each file move: 2 for setting the pair aside and 206 for the sweep.
    EXPECT_EQ(run.console.output, std::string(208, '.'));
    for (int n = 1; n <= 206; ++n) {
        EXPECT_EQ(readFile(live(n)), n == 200 ? "" : installed(n)) << live(n);
    }
    // The pair leaves two backups each. The plain name holds the untouched original; the _tmp name
    // holds the pass's result before the sweep, already exchanged and with CR LF, but with the
    // player lines not yet swept.
    EXPECT_EQ(readFile(bak("country34.sav")), withLf(pairCountryLines(34, "22", false)));
    EXPECT_EQ(readFile(bak("country41.sav")), withLf(pairCountryLines(41, "29", false)));
    EXPECT_EQ(readFile(bak("country34_tmp.sav")), withCrLf(pairCountryLines(41, "22", false)));
    EXPECT_EQ(readFile(bak("country41_tmp.sav")), withCrLf(pairCountryLines(34, "29", false)));
    EXPECT_EQ(readFile(bak("country35.sav")), withLf(countryLines(35, false)));
}

TEST(DatabaseStep, IssuesTheMoveCommandLinesInOrder) {
    testsupport::CurrentTemporaryFolder folder;
    makeDatabaseFolders();
    writeCountryFiles(withLf, {1, 34, 35, 41, 206});  // the others are tried all the same
    StepRun run;
    const std::vector<std::string>& commands = run.processes->commands;
    // An assertion that stops the test, since the fixed indexes below would otherwise read past
    // the end of a shorter list.
    ASSERT_EQ(commands.size(), 208u);
    EXPECT_EQ(commands[0], "move database\\country34.sav database\\bak\\country34.sav");
    EXPECT_EQ(commands[1], "move database\\country41.sav database\\bak\\country41.sav");
    // After the two pair moves the sweep goes by number, so country n is at index n + 1: 35 at 36,
    // 206 at 207.
    EXPECT_EQ(commands[2], "move database\\country1.sav database\\bak\\country1.sav");
    // The sweep meets country 34 a second time, when country34.sav in the backup folder already
    // holds the original; the _tmp name keeps that from being overwritten.
    EXPECT_EQ(commands[35], "move database\\country34.sav database\\bak\\country34_tmp.sav");
    EXPECT_EQ(commands[36], "move database\\country35.sav database\\bak\\country35.sav");
    EXPECT_EQ(commands[42], "move database\\country41.sav database\\bak\\country41_tmp.sav");
    EXPECT_EQ(commands[207], "move database\\country206.sav database\\bak\\country206.sav");
}

TEST(DatabaseStep, ASecondRunGivesBackEveryByte) {
    testsupport::CurrentTemporaryFolder folder;
    makeDatabaseFolders();
    // The input must already have CR LF line ends, because the step writes those; files written
    // with withLf would come back with other bytes even after a correct second run.
    writeCountryFiles(withCrLf);
    std::map<int, std::string> before;
    for (int n = 1; n <= 206; ++n) {
        before[n] = readFile(live(n));
    }
    {
        StepRun install;
        ASSERT_FALSE(install.failed) << install.console.errors;
    }
    // Proves that the first run changed something; two runs that did nothing would also pass the
    // comparison at the end.
    EXPECT_EQ(readFile(live(34)), installed(34));
    std::filesystem::remove_all("database/bak");  // what the clean-up does
    std::filesystem::create_directory("database/bak");
    StepRun uninstall;
    EXPECT_FALSE(uninstall.failed) << uninstall.console.errors;
    for (int n = 1; n <= 206; ++n) {
        EXPECT_EQ(readFile(live(n)), before[n]) << live(n);
    }
}

// Country n's file as writeCountryFiles(withLf) leaves it, so it serves only tests that start from
// LF files.
std::string original(int n) {
    return withLf(n == 34   ? pairCountryLines(34, "22", false)
                  : n == 41 ? pairCountryLines(41, "29", false)
                            : countryLines(n, false));
}

// A country file that is missing is skipped by design: with country 41 missing, country 34 is
// not exchanged but swept like every other file, and the run goes on with a warning.
TEST(DatabaseStep, AMissingCountryFileIsSkippedWithAWarning) {
    testsupport::CurrentTemporaryFolder folder;
    makeDatabaseFolders();
    writeCountryFiles(withLf, {5, 34, 100});
    StepRun run;
    EXPECT_FALSE(run.failed) << run.console.errors;
    EXPECT_TRUE(run.context->warned);
    // Skipped files count too: three files are present, yet the progress still reaches 208.
    EXPECT_EQ(dots(run.console.output), 208u);
    EXPECT_NE(run.console.errors.find("warning: database\\country41.sav: is missing"),
              std::string::npos)
        << run.console.errors;
    // Country 34 keeps its own origin line and is only swept, unlike installed(34), which expects
    // the lines of country 41.
    EXPECT_EQ(readFile(live(34)), withCrLf(pairCountryLines(34, "22", true)));
    EXPECT_FALSE(std::filesystem::exists(live(41)));
    EXPECT_FALSE(std::filesystem::exists(bak("country34.sav")));
    EXPECT_EQ(readFile(live(100)), installed(100));
}

// One way the step can be kept from doing its work: it ends the run naming the file, and every
// byte is still in the folder, so that the run's undo gives back every country file.
struct FailureCase {
    const char* name;
    // Applied to the file system before the step starts.
    std::function<void(testsupport::PathFailingFileSystem&)> faults;
    // All of them must appear, each anywhere in the error output.
    std::vector<std::string> reported;  // texts standard error must hold
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class DatabaseStepFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(DatabaseStepFailure, EndsTheRunAndTheUndoGivesEveryByteBack) {
    const FailureCase& c = GetParam();
    testsupport::CurrentTemporaryFolder folder;
    makeDatabaseFolders();
    // Only the files the cases look at: the others are skipped as missing, which keeps these
    // runs short under Wine.
    const std::vector<int> present = {5, 7, 9, 10, 11, 12, 34, 41, 100};
    // Besides the files that fail, country 5 is swept before the sweep's failures and country 100
    // would come after them, so the undo is checked on finished and on untouched files.
    writeCountryFiles(withLf, present);
    StepRun run(c.faults);

    EXPECT_TRUE(run.failed);
    for (const std::string& text : c.reported) {
        EXPECT_NE(run.console.errors.find(text), std::string::npos)
            << "\"" << text << "\" missing from: " << run.console.errors;
    }
    run.undo();
    for (int n : present) {
        EXPECT_EQ(readFile(live(n)), original(n)) << live(n);
    }
    // The originals must have been moved back, not copied: no planned backup name may remain.
    for (const installer::PlannedBackup& backup : installer::plannedBackups()) {
        EXPECT_FALSE(std::filesystem::exists(backup.backup)) << backup.backup;
    }
}

// A move that did not happen is tried three times in all before it counts as failed.
TEST(DatabaseStep, AMoveThatDidNotHappenIsTriedAgain) {
    // With 2 undone moves the third attempt succeeds and the step completes; with 3 the attempts
    // are used up and the run fails.
    for (const int undone : {2, 3}) {
        testsupport::CurrentTemporaryFolder folder;
        makeDatabaseFolders();
        writeCountryFiles(withLf);
        StepRun run({}, undone);
        const std::vector<std::string>& commands = run.processes->commands;
        ASSERT_GE(commands.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(commands[i], "move database\\country34.sav database\\bak\\country34.sav");
        }
        if (undone == 2) {
            EXPECT_FALSE(run.failed);
            EXPECT_EQ(run.console.errors, "");
            EXPECT_EQ(readFile(live(34)), installed(34));
            EXPECT_EQ(readFile(live(41)), installed(41));
        } else {
            EXPECT_TRUE(run.failed);
            EXPECT_NE(run.console.errors.find("database\\country34.sav: could not be set aside"),
                      std::string::npos)
                << run.console.errors;
            // Checked without an undo: the move never took place, so the file must still be in its
            // place with its old bytes.
            EXPECT_EQ(readFile(live(34)), original(34));
        }
    }
}

// Each case breaks one file at one operation. Sources are addressed by their backup path and
// targets by their live path, because the step reads from the backup folder and writes into
// database/. The last argument makes the case name part of the test name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseStepFailure,
    testing::Values(
        FailureCase{"passATargetCannotBeCreated",
                    [](testsupport::PathFailingFileSystem& files) {
                        files.fail(live(34), PathFault::openForWriting);
                    },
                    {"database\\country34.sav: could not be created: Access is denied."}},
        FailureCase{"passBSourceCannotBeRead",
                    [](testsupport::PathFailingFileSystem& files) {
                        // Country 41 is written from country 34's backup, so the message names the
                        // incomplete target first and then the source that could not be read.
                        files.fail(bak("country34.sav"), PathFault::read, 16);
                    },
                    {"database\\country41.sav: could not be written completely: reading "
                     "database\\bak\\country34.sav failed: Data error (cyclic redundancy check)."}},
        FailureCase{"passASourceCannotBeOpened",
                    [](testsupport::PathFailingFileSystem& files) {
                        files.fail(bak("country41.sav"), PathFault::openForReading);
                    },
                    {"database\\bak\\country41.sav: could not be opened"}},
        FailureCase{"sweepBackupCannotBeOpened",
                    [](testsupport::PathFailingFileSystem& files) {
                        files.fail(bak("country9.sav"), PathFault::openForReading);
                    },
                    {"database\\bak\\country9.sav: could not be opened"}},
        FailureCase{"sweepTargetCannotBeCreated",
                    [](testsupport::PathFailingFileSystem& files) {
                        files.fail(live(10), PathFault::openForWriting);
                    },
                    {"database\\country10.sav: could not be created"}},
        FailureCase{"sweepWriteFails",
                    [](testsupport::PathFailingFileSystem& files) {
                        files.fail(live(7), PathFault::write);
                    },
                    {"database\\country7.sav: could not be written completely: There is not enough "
                     "space on the disk."}},
        FailureCase{"sweepCloseFails",
                    [](testsupport::PathFailingFileSystem& files) {
                        // Closing can be the point where a write fails, so it must be reported
                        // like an incomplete write and not pass as success.
                        files.fail(live(11), PathFault::close);
                    },
                    {"database\\country11.sav: could not be written completely"}},
        FailureCase{"sweepReadFails",
                    [](testsupport::PathFailingFileSystem& files) {
                        files.fail(bak("country12.sav"), PathFault::read, 16);
                    },
                    {"database\\country12.sav: could not be written completely: reading "
                     "database\\bak\\country12.sav failed"}}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace database_tests
