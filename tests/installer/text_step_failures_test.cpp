// The country list and the results script are each set aside and written anew line by line. A
// failure on the way ends the run with "error!!!" and a line that names the file and the reason;
// the file's backup is still there, so the run's undo gives the folder back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "installer/steps.h"
#include "installer_test_platform.h"
#include "samplegame/sample_game.h"

namespace {

using testsupport::CurrentTemporaryFolder;
using testsupport::PathFault;

// Holds the step as a function pointer, so that one test body serves both text files.
struct TextStep {
    const char* name;
    void (*run)(installer::InstallerContext&);
    const char* file;  // as the folder holds it before the run
    const char* content;
};

// San Marino and Niederlande are each followed by five lines of their own, and the last line has
// no line end.
const TextStep kCountryList{
    "country list", installer::swapCountryList, "database/countries.sav",
    "Frankreich\r\nSan Marino\r\n1\r\n2\r\n3\r\n4\r\n5\r\nNiederlande\r\n1\r\n"
    "2\r\n3\r\n4\r\n5\r\nlast"};
const TextStep kResultsScript{"results script", installer::swapResultsScript, "script/Results.txt",
                              "34 ; Netherlands\t1\r\n41 ; San_Marino\r\n"};

// `fault` has no effect in a row whose `faultOn` is null: there the test deletes the file instead
// of setting a fault.
struct StepFailure {
    const TextStep* step;
    const char* what;
    const char* faultOn;  // nullptr: the file is missing
    PathFault fault;
    const char* detail;  // a piece of the line after "error!!!"
};

void PrintTo(const StepFailure& f, std::ostream* os) {
    *os << f.step->name << ": " << f.what;
}

class TextStepFailure : public testing::TestWithParam<StepFailure> {};

TEST_P(TextStepFailure, StopsTheRunWithTheFileIntact) {
    const StepFailure& f = GetParam();
    CurrentTemporaryFolder game;
    game.write(f.step->file, f.step->content);
    installer_test::TestPlatform test;
    // A missing file belongs to the state before the run, so it is removed ahead of the snapshot.
    // The undo must then leave it missing and not invent one.
    if (f.faultOn == nullptr) {
        std::filesystem::remove(game.path() / f.step->file);
    } else {
        test.files.fail(f.faultOn, f.fault);
    }
    const auto before = samplegame::snapshotFolder(game.path().string());
    installer::InstallerContext context(test.platform);

    EXPECT_THROW(f.step->run(context), installer::RunFailed);

    EXPECT_EQ(test.console.errors.rfind("error!!!", 0), 0u) << test.console.errors;
    EXPECT_NE(test.console.errors.find(f.detail), std::string::npos) << test.console.errors;
    // The context is still alive here, so the files were closed on the failure path and not by its
    // destructor. An open file could stop the undo's renames on Windows.
    EXPECT_FALSE(context.input.isOpen());
    EXPECT_FALSE(context.output.isOpen());
    // Only a rename fault is lifted, since the undo itself works by renaming. The others stay on,
    // so the undo has to succeed even while the backup cannot be read or the disk is full.
    if (f.faultOn != nullptr && f.fault == PathFault::renameFrom) {
        test.files.stopFailing(f.faultOn, f.fault);
    }
    // The backup folder counts as the run's own when the snapshot did not hold it. In these rows
    // it never does, so the undo must remove it if the step made it. An empty result means
    // success.
    EXPECT_FALSE(installer_test::undoSteps(test.files, before.count("database/bak/") == 0));
    EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before) << test.console.errors;
}

// Fault paths are written with '/', while the messages name files with '\\'. The rows follow a
// step from start to end: setting the file aside, opening the backup, opening the new file,
// writing and reading. A failure after the first stage leaves the original only in the backup, and
// these are the rows where the undo has real work.
INSTANTIATE_TEST_SUITE_P(
    Installer, TextStepFailure,
    testing::Values(
        StepFailure{&kCountryList, "no list", nullptr, PathFault::openForReading,
                    "database\\countries.sav: not set aside in database\\bak: the file is missing"},
        StepFailure{&kCountryList, "the set-aside list cannot be opened",
                    "database/bak/countries.sav", PathFault::openForReading,
                    "database\\bak\\countries.sav: cannot be opened for reading: Access is "
                    "denied."},
        StepFailure{&kCountryList, "the list cannot be written anew", "database/countries.sav",
                    PathFault::openForWriting,
                    "database\\countries.sav: cannot be opened for writing: Access is denied."},
        StepFailure{&kCountryList, "the disk is full", "database/countries.sav", PathFault::write,
                    "could not be written: There is not enough space on the disk."},
        StepFailure{&kCountryList, "the backup cannot be read", "database/bak/countries.sav",
                    PathFault::read, "database\\bak\\countries.sav: could not be read"},
        StepFailure{&kResultsScript, "no script", nullptr, PathFault::openForReading,
                    "script\\Results.txt: could not be renamed to script\\Results.bak"},
        StepFailure{&kResultsScript, "the script cannot be set aside", "script/Results.txt",
                    PathFault::renameFrom,
                    "could not be renamed to script\\Results.bak: Access is denied."},
        StepFailure{&kResultsScript, "the set-aside script cannot be opened", "script/Results.bak",
                    PathFault::openForReading,
                    "script\\Results.bak: cannot be opened for reading: Access is denied."},
        StepFailure{&kResultsScript, "the script cannot be written anew", "script/Results.txt",
                    PathFault::openForWriting,
                    "script\\Results.txt: cannot be opened for writing: Access is denied."},
        StepFailure{&kResultsScript, "the disk is full", "script/Results.txt", PathFault::write,
                    "could not be written: There is not enough space on the disk."},
        StepFailure{&kResultsScript, "the backup cannot be read", "script/Results.bak",
                    PathFault::read, "script\\Results.bak: could not be read"}));

}  // namespace
