/*
 * Runs small batch files through BatchScript and checks what they leave in the folder, on the
 * error stream and as exit status. Each test lays out its files from entries written
 * "name=content", and runBatch adds the script as one more entry before running it by its bare
 * name. The interpreter works on real files through files_, while console_ keeps the messages and
 * host_ the sleeps for the test to look at.
 */
#include "posix/batch_script.h"

#include <gtest/gtest.h>

#include "interpreter_fakes.h"
#include "posix/posix_file_system.h"
#include "temporary_folder.h"

namespace {

using platform::posix::BatchScript;
using platform::posix::CommandInterpreter;

class BatchScriptTest : public ::testing::Test {
  protected:
    // The script is new on each call, but interpreter_ belongs to the fixture and is shared by the
    // calls of one test.
    int runBatch(const std::string& name, const std::string& text) {
        makeEntries(folder_.path(), {name + "=" + text});
        BatchScript script(interpreter_, files_, console_);
        return script.runFile(name);
    }

    WorkingFolder folder_;
    platform::posix::PosixFileSystem files_;
    RecordingConsole console_;
    RecordingHost host_;
    // Declared last because it takes files_, console_ and host_, which must be built before it.
    CommandInterpreter interpreter_{files_, console_, host_};
};

TEST_F(BatchScriptTest, SelfDeletingBatchRemovesTheProgramAndItself) {
    makeEntries(folder_.path(), {"Pellox-UnInstall.exe=program", "keep.txt=k"});
    runBatch("del_Pellox-UnInstall.bat",
             "@echo off\r\n:vorne\r\ndel Pellox-UnInstall.exe\r\n"
             "if exist Pellox-UnInstall.exe goto vorne\r\ndel del_Pellox-UnInstall.bat");
    EXPECT_EQ(describeTree(folder_.path()), std::vector<std::string>{"keep.txt=k"});
    EXPECT_EQ(console_.errors, "");
}

TEST_F(BatchScriptTest, BoundedRetryLoopGivesUpOnAFileThatCannotBeDeleted) {
    makeEntries(folder_.path(), {"Pellox-UnInstall.exe!=program"});
    runBatch("retry.bat",
             "@echo off\n"
             "set tries=0\n"
             ":again\n"
             "del Pellox-UnInstall.exe >nul 2>nul\n"
             "if not exist Pellox-UnInstall.exe goto done\n"
             "set /a tries+=1\n"
             "if %tries% geq 4 goto done\n"
             "ping -n 2 127.0.0.1 >nul\n"
             "goto again\n"
             ":done\n"
             "del retry.bat\n");
    // The loop tries four times: tries becomes 1, 2 and 3 with a ping after each, and at 4 it
    // jumps to done before the ping. Each "ping -n 2" counts as a sleep of 1.
    EXPECT_EQ(host_.sleeps, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(describeTree(folder_.path()),
              std::vector<std::string>{"Pellox-UnInstall.exe!=program"});
    EXPECT_EQ(console_.errors, "");
}

TEST_F(BatchScriptTest, ComparisonsAreNumericAndVariablesIgnoreCase) {
    // Each true condition deletes one marker; the false ones leave theirs.
    makeEntries(folder_.path(), {"lss=", "geq=", "not-lss=", "equal=", "missing-var=", "pct="});
    // After 9 + 1 count is 10 in either spelling. As text "10" sorts before "9", so 9 lss 10 holds
    // only between numbers; 10 lss 10 is false, which keeps not-lss. An unset variable expands to
    // nothing, leaving x==x.
    runBatch("compare.bat",
             "set /a Count=9\n"
             "set /a count+=1\n"
             "if %COUNT% lss 10 del not-lss\n"
             "if %count% geq 10 del geq\n"
             "if 9 lss %count% del lss\n"
             "if not %count% lss 10 del lss-again\n"
             "set name=abc\n"
             "if %name%==abc del equal\n"
             "if %nothing%x==x del missing-var\n"
             "if 100%%==100%% del pct\n");
    for (const char* deleted : {"lss", "geq", "equal", "missing-var", "pct"}) {
        EXPECT_FALSE(std::filesystem::exists(folder_.path() / deleted)) << deleted;
    }
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "not-lss"));
    EXPECT_NE(console_.errors.find("Could Not Find"), std::string::npos);  // lss-again
}

TEST_F(BatchScriptTest, MissingLabelEndsTheBatch) {
    makeEntries(folder_.path(), {"after="});
    EXPECT_EQ(runBatch("bad.bat", "goto nowhere\r\ndel after\r\n"), 1);
    EXPECT_NE(console_.errors.find("cannot find the batch label specified - nowhere"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "after"));
}

TEST_F(BatchScriptTest, UnreadableBatchFileIsReported) {
    BatchScript script(interpreter_, files_, console_);
    EXPECT_EQ(script.runFile("missing.bat"), 1);
    EXPECT_NE(console_.errors.find("missing.bat"), std::string::npos);
}

}  // namespace
