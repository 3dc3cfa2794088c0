/*
 * Runs small batch files through BatchScript, on real files in a temporary folder but with a
 * recording console and host. The script handles the text of the file while the CommandInterpreter
 * it is given works on the same files and console, so the tests judge a run by its exit code, the
 * entries left in the folder, the messages and the sleeps asked for. No real time passes in the
 * retry loop, as the host only notes its waits.
 */
#include "posix/shell/batch_script.h"

#include <gtest/gtest.h>

#include "interpreter_fakes.h"
#include "posix/posix_file_system.h"
#include "tests/support/temporary_folder.h"
#include "tree_entries.h"

namespace {

using platform::posix::BatchScript;
using platform::posix::CommandInterpreter;

class BatchScriptTest : public ::testing::Test {
  protected:
    // Writes the batch file into the test folder first, so a script that does not delete itself
    // stays there as one more entry.
    int runBatch(const std::string& name, const std::string& text) {
        makeEntries(folder_.path(), {name + "=" + text});
        BatchScript script(interpreter_, files_, console_);
        return script.runFile(name);
    }

    testsupport::CurrentTemporaryFolder folder_;
    platform::posix::PosixFileSystem files_;
    RecordingConsole console_;
    RecordingHost host_;
    // Declared last because it is built from the three members above it.
    CommandInterpreter interpreter_{files_, console_, host_};
};

// The script removes its own file while it is running, and this must end without an error message.
TEST_F(BatchScriptTest, SelfDeletingBatchRemovesTheProgramAndItself) {
    makeEntries(folder_.path(), {"Pellox-UnInstall.exe=program", "keep.txt=k"});
    runBatch("del_Pellox-UnInstall.bat",
             "@echo off\r\n:vorne\r\ndel Pellox-UnInstall.exe\r\n"
             "if exist Pellox-UnInstall.exe goto vorne\r\ndel del_Pellox-UnInstall.bat");
    EXPECT_EQ(describeTree(folder_.path()), std::vector<std::string>{"keep.txt=k"});
    EXPECT_EQ(console_.errors, "");
}

// The '!' in the entry makes the program read-only, so no deletion succeeds. The counter goes 1,
// 2, 3, 4, and at 4 the script jumps out before the ping.
TEST_F(BatchScriptTest, BoundedRetryLoopGivesUpOnAFileThatCannotBeDeleted) {
    makeEntries(folder_.path(), {"Pellox-UnInstall.exe!=program"});
    runBatch("retry.bat",
             "@echo off\n"
             "set tries=0\n"
             ":again\n"
             "del Pellox-UnInstall.exe\n"
             "if not exist Pellox-UnInstall.exe goto done\n"
             "set /a tries+=1\n"
             "if %tries% geq 4 goto done\n"
             "ping -n 2 127.0.0.1 >nul\n"
             "goto again\n"
             ":done\n"
             "del retry.bat\n");
    // Four tries have three waits between them, and "ping -n 2" stands for one second.
    EXPECT_EQ(host_.sleeps, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(describeTree(folder_.path()),
              std::vector<std::string>{"Pellox-UnInstall.exe!=program"});
    // One refusal for each of the four tries, and nothing else.
    std::size_t refusals = 0;
    for (std::size_t at = console_.errors.find("Access is denied."); at != std::string::npos;
         at = console_.errors.find("Access is denied.", at + 1)) {
        ++refusals;
    }
    EXPECT_EQ(refusals, 4u) << console_.errors;
    EXPECT_EQ(console_.errors.find("syntax"), std::string::npos) << console_.errors;
}

TEST_F(BatchScriptTest, ComparisonsAreNumericAndVariablesIgnoreCase) {
    // Each true condition deletes one marker; the false ones leave theirs.
    makeEntries(folder_.path(),
                {"geq=", "not-geq=", "not-eleven=", "not-exist=", "missing-var=", "counted="});
    // Count goes from 9 to 10 whatever the case of its name. An unset variable counts as 0 in "set
    // /a", so fresh becomes 2, and it expands to nothing in a line, so "%nothing%x" is compared as
    // "x".
    runBatch("compare.bat",
             "set Count=9\n"
             "set /a count+=1\n"
             "set /a fresh+=2\n"
             "if %COUNT% geq 10 del geq\n"
             "if 9 geq %count% del not-geq\n"
             "if not %count% geq 11 del not-eleven\n"
             "if not exist nothing-here del not-exist\n"
             "if %nothing%x geq x del missing-var\n"
             "if %fresh% geq 2 del counted\n");
    for (const char* deleted : {"geq", "not-eleven", "not-exist", "missing-var", "counted"}) {
        EXPECT_FALSE(std::filesystem::exists(folder_.path() / deleted)) << deleted;
    }
    // As text "9" would come after "10": the comparison is of numbers.
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "not-geq"));
    EXPECT_EQ(console_.errors, "");
}

// The comparison would be true, but an operator that is not supported stops the whole script:
// neither its own command nor the line after it may run.
TEST_F(BatchScriptTest, ComparisonOtherThanGeqEndsTheBatch) {
    makeEntries(folder_.path(), {"a=", "b="});
    EXPECT_EQ(runBatch("lss.bat", "if 1 lss 2 del a\r\ndel b\r\n"), 1);
    EXPECT_NE(console_.errors.find("lss was unexpected at this time."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "a"));
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "b"));
}

// The script must not carry on with the next line when a jump has no target, so "after" has to
// survive.
TEST_F(BatchScriptTest, MissingLabelEndsTheBatch) {
    makeEntries(folder_.path(), {"after="});
    EXPECT_EQ(runBatch("bad.bat", "goto nowhere\r\ndel after\r\n"), 1);
    EXPECT_NE(console_.errors.find("cannot find the batch label specified - nowhere"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "after"));
}

// Does not use runBatch, which would create the file that has to be missing here.
TEST_F(BatchScriptTest, UnreadableBatchFileIsReported) {
    BatchScript script(interpreter_, files_, console_);
    EXPECT_EQ(script.runFile("missing.bat"), 1);
    EXPECT_NE(console_.errors.find("missing.bat"), std::string::npos);
}

}  // namespace
