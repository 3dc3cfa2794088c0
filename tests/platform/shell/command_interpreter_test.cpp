/*
 * Checks single command lines given to CommandInterpreter::run against real files in a temporary
 * folder. Most commands are rows of a table: a row sets up a folder, runs one line and compares
 * the exit code, the folder afterwards and parts of the messages. Separate tests cover what the
 * table cannot show: programs started, lines read from the console, sleeps, and deletions that
 * fail. Console and host are recording fakes, so no program is started and no time is spent
 * waiting.
 */
#include "posix/shell/command_interpreter.h"

#include <gtest/gtest.h>

#include "interpreter_fakes.h"
#include "posix/posix_file_system.h"
#include "tests/support/temporary_folder.h"
#include "tree_entries.h"

namespace {

using platform::posix::CommandInterpreter;

// One row of the table. Entries are written as "name/" for a folder, "name=content" for a file and
// "name!=content" for a read-only file. In before the parent folders may be left out, but after
// has to name them: "database/bak/x=1" alone yields three entries. The rows are filled in by
// position, so the order of the fields matters.
struct CommandCase {
    const char* title;
    std::vector<std::string> before;
    std::string commandLine;
    // Lines waiting at the console. The row for a wildcard without /Q offers a "y" to show that
    // the deletion is refused even then.
    std::vector<std::string> input;
    int exitCode;
    std::vector<std::string> after;
    // This and errorsHas are parts to be found in the text, not the whole of it.
    std::string outputHas;
    std::string errorsHas;
};

// Found by gtest through the type of its argument, so it has to stay in the same namespace as
// CommandCase. With it a failing row is shown by its command line.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.commandLine;
}

class CommandInterpreterTable : public ::testing::TestWithParam<CommandCase> {};

// Folder, console and host are made anew for each row, so rows cannot influence one another and
// may stand in any order.
TEST_P(CommandInterpreterTable, LeavesTheExpectedFolderAndMessages) {
    const CommandCase& c = GetParam();
    testsupport::CurrentTemporaryFolder folder;
    makeEntries(folder.path(), c.before);
    platform::posix::PosixFileSystem files;
    RecordingConsole console;
    console.input.assign(c.input.begin(), c.input.end());
    RecordingHost host;
    CommandInterpreter interpreter(files, console, host);

    EXPECT_EQ(interpreter.run(c.commandLine), c.exitCode) << console.errors;
    // The row is const, so a copy is sorted to meet the order of describeTree; rows may list their
    // entries as they like.
    std::vector<std::string> expected = c.after;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(describeTree(folder.path()), expected);
    EXPECT_NE(console.output.find(c.outputHas), std::string::npos) << console.output;
    EXPECT_NE(console.errors.find(c.errorsHas), std::string::npos) << console.errors;
    // A row that names no error demands that none is printed. Output is treated more loosely: text
    // that a row does not mention goes unnoticed.
    if (c.errorsHas.empty()) {
        EXPECT_EQ(console.errors, "");
    }
    // Holds for all rows, also for those that name a program: these must be turned down before the
    // host is asked to start anything.
    EXPECT_TRUE(host.programs.empty());
}

// The refusals matter as much as the successes: where a command or switch is not supported, the
// folder must come out unchanged. A wildcard deletion takes what it may and still ends with 1 if a
// read-only file stays behind, as with "bak/ro.sav".
const CommandCase kCommands[] = {
    {"MdCreatesTheFolderAndItsParents",
     {},
     "md database\\bak",
     {},
     0,
     {"database/", "database/bak/"},
     "",
     ""},
    {"MdOnExistingFolderSaysSo",
     {"database/bak/"},
     "md database\\bak",
     {},
     1,
     {"database/", "database/bak/"},
     "",
     "A subdirectory or file database\\bak already exists."},
    {"MoveIntoBackupFolder",
     {"database/countries.sav=list", "database/bak/"},
     "move database\\countries.sav database\\bak\\countries.sav",
     {},
     0,
     {"database/", "database/bak/", "database/bak/countries.sav=list"},
     "1 file(s) moved.",
     ""},
    {"MoveOntoFolderIsRefused",
     {"a.txt=A", "sub/"},
     "move a.txt sub",
     {},
     1,
     {"a.txt=A", "sub/"},
     "0 file(s) moved.",
     "already exists"},
    {"MoveOfFolderIsRefused",
     {"sub/x=1"},
     "move sub other",
     {},
     1,
     {"sub/", "sub/x=1"},
     "",
     "not supported"},
    {"MoveNeverReplacesAFile",
     {"a.txt=A", "b.txt=B"},
     "move a.txt b.txt",
     {},
     1,
     {"a.txt=A", "b.txt=B"},
     "0 file(s) moved.",
     "already exists"},
    {"MoveOfMissingFile",
     {},
     "move a.txt b.txt",
     {},
     1,
     {},
     "",
     "The system cannot find the file specified."},
    {"MoveKeepsReadOnlyState", {"a!=A"}, "move a b", {}, 0, {"b!=A"}, "", ""},
    {"DelOneFile",
     {"quenvar_06.dontdelete=", "other="},
     "del quenvar_06.dontdelete",
     {},
     0,
     {"other="},
     "",
     ""},
    {"DelOfMissingFile", {}, "del art_01.bak", {}, 1, {}, "", "Could Not Find /"},
    {"DelRefusesReadOnlyFile",
     {"locked!=x"},
     "del locked",
     {},
     1,
     {"locked!=x"},
     "",
     "Access is denied."},
    {"DelForceTakesReadOnlyFile", {"locked!=x"}, "del locked /F", {}, 0, {}, "", ""},
    {"DelWildcardQuietForced",
     {"database/bak/country1.sav=1", "database/bak/ro.sav!=2", "database/bak/noext=3",
      "database/bak/sub/", "database/keep.sav=4"},
     "del database\\bak\\*.* /Q /F",
     {},
     0,
     {"database/", "database/bak/", "database/bak/sub/", "database/keep.sav=4"},
     "",
     ""},
    {"DelWildcardWithoutForceLeavesReadOnly",
     {"bak/a.sav=1", "bak/ro.sav!=2"},
     "del bak\\*.* /Q",
     {},
     1,
     {"bak/", "bak/ro.sav!=2"},
     "",
     "Access is denied."},
    {"DelWildcardOnlyMatchingNames",
     {"bak/a.SAV=1", "bak/b.txt=2"},
     "del bak\\*.sav /Q",
     {},
     0,
     {"bak/", "bak/b.txt=2"},
     "",
     ""},
    {"DelWildcardWithoutQuietIsRefused",
     {"bak/a=1"},
     "del bak\\*.*",
     {"y"},
     1,
     {"bak/", "bak/a=1"},
     "",
     "not supported"},
    {"DelOfFolderByNameIsRefused",
     {"bak/a=1"},
     "del bak /Q /F",
     {},
     1,
     {"bak/", "bak/a=1"},
     "",
     "not supported"},
    {"DelWildcardInEmptyFolder",
     {"bak/"},
     "del bak\\*.* /Q /F",
     {},
     1,
     {"bak/"},
     "",
     "Could Not Find"},
    {"RmdirWithTrailingBackslash",
     {"database/bak/"},
     "rmdir database\\bak\\",
     {},
     0,
     {"database/"},
     "",
     ""},
    {"RmdirKeepsFolderThatIsNotEmpty",
     {"database/bak/x=1"},
     "rmdir database\\bak\\",
     {},
     1,
     {"database/", "database/bak/", "database/bak/x=1"},
     "",
     "The directory is not empty."},
    {"RmdirOfMissingFolder",
     {},
     "rmdir database\\bak\\",
     {},
     1,
     {},
     "",
     "The system cannot find the file specified."},
    {"RmdirRefusesTrees",
     {"bak/x=1"},
     "rmdir /S /Q bak",
     {},
     1,
     {"bak/", "bak/x=1"},
     "",
     "Invalid switch"},
    {"CommandWordsIgnoreCase", {"a=1"}, "DEL a", {}, 0, {}, "", ""},
    {"NulRedirectionDropsOutput", {"a=A"}, "move a b >nul", {}, 0, {"b=A"}, "", ""},
    {"OtherRedirectionIsRefused", {"a=A"}, "del a 2>nul", {}, 1, {"a=A"}, "", "syntax"},
    {"SecondPathIsRefused", {"a=A", "b=B"}, "del a b", {}, 1, {"a=A", "b=B"}, "", "syntax"},
    {"UnknownCommand",
     {"a=1"},
     "copy a b",
     {},
     1,
     {"a=1"},
     "",
     "'copy' is not recognized as an internal or external command,\r\n"
     "operable program or batch file.\r\n"},
    {"QuotedProgramMissing",
     {},
     "\"editor.exe -master\"",
     {},
     1,
     {},
     "",
     "'editor.exe' is not recognized"},
    {"FolderIsNoProgram",
     {"editor.exe/"},
     "editor.exe -master",
     {},
     1,
     {"editor.exe/"},
     "",
     "is not recognized"},
};

// The title becomes part of the test's name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Commands, CommandInterpreterTable, ::testing::ValuesIn(kCommands),
                         [](const auto& param) { return std::string(param.param.title); });

class CommandInterpreterTest : public ::testing::Test {
  protected:
    testsupport::CurrentTemporaryFolder folder_;
    platform::posix::PosixFileSystem files_;
    RecordingConsole console_;
    RecordingHost host_;
    // Built from the members above and therefore declared after them.
    CommandInterpreter interpreter_{files_, console_, host_};
};

// Quotes around the whole line are taken off before it is split, and repeated blanks give no empty
// arguments. The host receives "./editor.exe", which names the current folder outright instead of
// leaving the name to a search. Its exit code 7 comes back unchanged.
TEST_F(CommandInterpreterTest, QuotedOrPlainProgramLineRunsTheProgramOfTheCurrentFolder) {
    makeEntries(folder_.path(), {"editor.exe=stand-in"});
    host_.programExitCode = 7;
    EXPECT_EQ(interpreter_.run("\"editor.exe -master\""), 7);
    EXPECT_EQ(interpreter_.run("editor.exe  -master  two"), 7);
    ASSERT_EQ(host_.programs.size(), 2u);
    EXPECT_EQ(host_.programs[0].first, "./editor.exe");
    EXPECT_EQ(host_.programs[0].second, std::vector<std::string>{"-master"});
    EXPECT_EQ(host_.programs[1].second, (std::vector<std::string>{"-master", "two"}));
}

// Here the file exists, so the line gets as far as the host, which refuses the start. That gives 1
// and the system's reason, unlike a missing program, which is "not recognized".
TEST_F(CommandInterpreterTest, ProgramThatCannotStartIsReported) {
    makeEntries(folder_.path(), {"editor.exe=not a program"});
    host_.startable = false;
    EXPECT_EQ(interpreter_.run("\"editor.exe -master\""), 1);
    EXPECT_NE(console_.errors.find("Exec format error"), std::string::npos) << console_.errors;
}

// A pause takes one line and leaves the next for whoever reads after it.
TEST_F(CommandInterpreterTest, PauseTakesOneLineAndEndsAtEndOfInput) {
    console_.input = {"first", "second"};
    EXPECT_EQ(interpreter_.run("pause"), 0);
    EXPECT_EQ(console_.output, "Press any key to continue . . . \r\n");
    ASSERT_EQ(console_.input.size(), 1u);

    // With no input left the second pause still asks once, making two reads in all, and must
    // return instead of waiting for ever.
    console_.input.clear();
    EXPECT_EQ(interpreter_.run("pause"), 0);
    EXPECT_EQ(console_.reads, 2);
}

// The scripts use ping as a timer: the first echo goes out at once, so a count of 3 lasts two
// seconds. A count of 1 means no wait, and the host is not asked to sleep at all, which is why one
// entry is expected from two calls.
TEST_F(CommandInterpreterTest, PingWaitsOneSecondLessThanItsCount) {
    EXPECT_EQ(interpreter_.run("ping -n 3 127.0.0.1 >nul"), 0);
    EXPECT_EQ(interpreter_.run("ping -n 1 127.0.0.1 >nul"), 0);
    EXPECT_EQ(host_.sleeps, std::vector<int>{2});
    EXPECT_EQ(console_.output, "");
}

// A file system whose deletions all fail, as when files are held open by another program.
class UndeletableFiles : public platform::posix::PosixFileSystem {
  public:
    // Replaces the deletion alone; listing and looking still work on the real folder, so the
    // interpreter gets as far as trying.
    platform::Status deleteFile(const std::string&) override {
        return platform::Status::failure("Text file busy");
    }
};

// Neither /F nor a plain deletion may report success when the file system fails. Both ways of
// deleting, by wildcard and by name, are tried.
TEST(CommandInterpreterFailures, FailedDeletionIsReportedAndKeepsTheFile) {
    testsupport::CurrentTemporaryFolder folder;
    makeEntries(folder.path(), {"bak/a=1", "single=2"});
    UndeletableFiles files;
    RecordingConsole console;
    RecordingHost host;
    CommandInterpreter interpreter(files, console, host);
    EXPECT_EQ(interpreter.run("del bak\\*.* /Q /F"), 1);
    EXPECT_EQ(interpreter.run("del single"), 1);
    EXPECT_EQ(describeTree(folder.path()),
              (std::vector<std::string>{"bak/", "bak/a=1", "single=2"}));
    // The message names the file with its folder, followed by the fixed wording on a line of its
    // own.
    EXPECT_NE(console.errors.find("bak/a\r\nAccess is denied."), std::string::npos)
        << console.errors;
}

}  // namespace
