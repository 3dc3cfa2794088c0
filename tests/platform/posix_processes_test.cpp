// The Linux processes with real children: the probe program stands in for the installer and
// the editor.
#include "posix/posix_processes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "testing/child_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"
#include "tree_entries.h"

namespace fs = std::filesystem;

namespace {

// The blanks in the folder name matter: without the quotes around the program, the line would
// break at "game" and no such program would be found.
TEST(PosixProcesses, NewConsoleRunsTheQuotedProgramInItsFolderWithItsArguments) {
    testsupport::CurrentTemporaryFolder folder;
    const fs::path ownFolder = folder.path() / "game folder with blanks";
    fs::create_directory(ownFolder);
    fs::copy_file(PLATFORM_PROBE, ownFolder / "pellox_06.exe");
    const std::string program = (ownFolder / "pellox_06.exe").string();

    platform::Processes& processes = platform::realPlatform().processes;
    // The probe ends with exit code 3, which the caller must hear of.
    const platform::ConsoleProgramEnd ran =
        processes.runInNewConsoleAndWait("\"" + program + "\" /uninstall", ownFolder.string());
    EXPECT_TRUE(ran.start.ok) << ran.start.why;
    EXPECT_EQ(ran.exitCode, 3u);
    // The probe writes its working folder into a file it opens by a relative name, so both the
    // file's place and its text show where the child ran.
    EXPECT_EQ(testsupport::readFile(ownFolder / "probe-ran.txt"), ownFolder.string());

    // The x lands inside the quotes, so the line names "pellox_06.exex", which was not copied: the
    // start itself must fail, with the system's reason.
    const platform::ConsoleProgramEnd missing =
        processes.runInNewConsoleAndWait("\"" + program + "x\" /uninstall", ownFolder.string());
    EXPECT_FALSE(missing.start.ok);
    EXPECT_NE(missing.start.why.find("No such file"), std::string::npos) << missing.start.why;
}

TEST(PosixProcesses, ProgramLineIsSplitIntoProgramAndArguments) {
    struct Case {
        const char* line;
        const char* program;
        std::vector<std::string> arguments;
    };
    // In turn: quotes are dropped but the blank inside them stays, two blanks separate like one
    // and add no empty argument, and a program alone leaves the arguments empty.
    const Case cases[] = {
        {"\"/a b/pellox_06.exe\" /uninstall", "/a b/pellox_06.exe", {"/uninstall"}},
        {"/a/pellox_06.exe  /uninstall x", "/a/pellox_06.exe", {"/uninstall", "x"}},
        {"\"/a/p.exe\"", "/a/p.exe", {}},
    };
    for (const Case& c : cases) {
        std::string program;
        std::vector<std::string> arguments;
        platform::posix::splitProgramLine(c.line, program, arguments);
        EXPECT_EQ(program, c.program) << c.line;
        EXPECT_EQ(arguments, c.arguments) << c.line;
    }
}

TEST(PosixProcesses, RunCommandStartsAProgramOfTheCurrentFolderAndGivesItsExitCode) {
    testsupport::CurrentTemporaryFolder folder;
    fs::copy_file(PLATFORM_PROBE, folder.path() / "editor.exe");
    // Here one pair of quotes encloses program and argument together, so "editor.exe" must still
    // be parted from "-master" and found in the current folder, without a path.
    EXPECT_EQ(platform::realPlatform().processes.runCommand("\"editor.exe -master\""), 3);
    EXPECT_EQ(testsupport::readFile(folder.path() / "probe-ran.txt"), folder.path().string());
}

TEST(PosixProcesses, DetachedBatchFileRunsOnAfterTheCallReturns) {
    testsupport::CurrentTemporaryFolder folder;
    // Each entry is cut at its first '=': name before, content after. The batch file loops until
    // the program is gone and then deletes itself, so an empty folder means it ran to its end.
    makeEntries(folder.path(), {"Pellox-UnInstall.exe=program",
                                "del_Pellox-UnInstall.bat=@echo off\r\n:vorne\r\n"
                                "del Pellox-UnInstall.exe\r\n"
                                "if exist Pellox-UnInstall.exe goto vorne\r\n"
                                "del del_Pellox-UnInstall.bat"});
    const platform::Status started = platform::realPlatform().processes.startBatchFileDetached(
        "del_Pellox-UnInstall.bat", nullptr);
    // Stops here on a failed start, or the loop below would wait its full ten seconds for nothing.
    ASSERT_TRUE(started.ok) << started.why;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls, since the call gives no handle to wait on; a batch file that hangs ends the loop at
    // the deadline.
    while (!fs::is_empty(folder.path()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // After a timeout this fails and lists the entries left over.
    EXPECT_EQ(describeTree(folder.path()), std::vector<std::string>{});
}

TEST(PosixProcesses, OwnExecutableFolderHoldsThisTestProgram) {
    const std::string own = platform::realPlatform().processes.ownExecutableFolder();
    // Must stop the test when empty, because back() on an empty string is undefined.
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.back(), '/');
    EXPECT_TRUE(fs::exists(own + "posix_layer_tests"));
}

TEST(ChildProcess, CapturesOutputFeedsInputAndReportsExitCode) {
    testsupport::CurrentTemporaryFolder folder;
    makeEntries(folder.path(), {"input.txt=typed\nkeys"});
    const platform::ChildResult result =
        platform::runProgramCapturing(PLATFORM_PROBE, {"one", "two words"}, folder.path().string(),
                                      (folder.path() / "input.txt").string());
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.standardOutput, "one\ntwo words\n");
    // The input has no final line break, and none may be added on the way through.
    EXPECT_EQ(result.standardError, "typed\nkeys");
    EXPECT_GT(result.peakMemoryBytes, 0u);
    EXPECT_GT(platform::peakMemoryOfThisProcess(), 0u);

    const platform::ChildResult missing =
        platform::runProgramCapturing((folder.path() / "none").string(), {}, ".", "");
    EXPECT_FALSE(missing.started);
}

}  // namespace
