// The same command lines through our interpreter and through Wine's, on twin folders: the
// folders must end up alike. Runs only where Wine is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "interpreter_fakes.h"
#include "posix/posix_file_system.h"
#include "posix/shell/batch_script.h"
#include "posix/shell/command_interpreter.h"
#include "testing/child_process.h"
#include "tests/support/temporary_folder.h"
#include "tree_entries.h"

namespace fs = std::filesystem;

namespace {

std::string findWine() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path == nullptr ? "" : path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const fs::path candidate = fs::path(folder) / "wine";
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

// The command lines the programs issue, with their failure cases: an existing folder, a
// missing file, a read-only file without /F, a folder that is not empty.
const std::vector<std::string> kCommands = {
    "md database\\bak",
    "md database\\bak",
    "move database\\countries.sav database\\bak\\countries.sav",
    "move database\\country34.sav database\\bak\\country34.sav",
    "move database\\ro.sav database\\bak\\ro.sav",
    "del quenvar_06.dontdelete",
    "del art_01.bak",
    "del locked.txt",
    "del database\\bak\\*.* /Q /F",
    "rmdir database\\bak\\",
    "md after\\sub",
    "rmdir after\\",
    "move database\\missing.sav database\\bak\\missing.sav",
};

const std::vector<std::string> kGameFolder = {
    "database/countries.sav=list\r\n", "database/country34.sav=34", "database/country1.sav=1",
    "database/ro.sav!=read-only",      "quenvar_06.dontdelete=",    "locked.txt!=locked",
    "Pellox-UnInstall.exe=program",    "stuck.exe!=cannot go",
};

// The retry loop of a self-deleting batch file, bounded, and the plain loop that ends at once.
const char kBatch[] =
    "@echo off\r\n"
    "set tries=0\r\n"
    ":again\r\n"
    "del stuck.exe\r\n"
    "if not exist stuck.exe goto plain\r\n"
    "set /a tries+=1\r\n"
    "if %tries% geq 3 goto plain\r\n"
    "goto again\r\n"
    ":plain\r\n"
    "del Pellox-UnInstall.exe\r\n"
    "if exist Pellox-UnInstall.exe goto plain\r\n"
    "if %tries% geq 3 del loop.bat";

TEST(InterpreterParity, SameCommandLinesLeaveTheSameFolderAsWine) {
    const std::string wine = findWine();
    if (wine.empty()) {
        GTEST_SKIP() << "wine is not on PATH";
    }
    testsupport::CurrentTemporaryFolder root;
    const fs::path ours = root.path() / "ours";
    const fs::path theirs = root.path() / "wine";
    for (const fs::path& folder : {ours, theirs}) {
        fs::create_directory(folder);
        makeEntries(folder, kGameFolder);
        makeEntries(folder, {std::string("loop.bat=") + kBatch});
    }

    // One start of Wine for everything: each start costs seconds.
    ::setenv("WINEDEBUG", "-all", 1);
    std::string chained;
    for (const std::string& command : kCommands) {
        chained += command + " & ";
    }
    const platform::ChildResult wineRun = platform::runProgramCapturing(
        wine, {"cmd", "/c", chained + "call loop.bat"}, theirs.string(), "");
    ASSERT_TRUE(wineRun.started) << wineRun.standardError;

    fs::current_path(ours);
    platform::posix::PosixFileSystem files;
    RecordingConsole console;
    RecordingHost host;
    platform::posix::CommandInterpreter interpreter(files, console, host);
    for (const std::string& command : kCommands) {
        interpreter.run(command);
    }
    platform::posix::BatchScript script(interpreter, files, console);
    script.runFile("loop.bat");

    EXPECT_EQ(describeTree(ours), describeTree(theirs))
        << "wine said:\n"
        << wineRun.standardOutput << wineRun.standardError << "\nwe said:\n"
        << console.output << console.errors;
}

}  // namespace
