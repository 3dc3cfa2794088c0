// The installer's checks before it touches anything: which texts a user sees, in which order,
// and that a refusal leaves the folder exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exitstatus/exit_status.h"
#include "installer/run_installer.h"
#include "installer_test_platform.h"
#include "samplegame/sample_game.h"
#include "tests/support/flat_text.h"
#include "tests/support/forwarding_file_system.h"
#include "tests/support/held_past_the_wait.h"
#include "texts/sentence.h"

namespace {

using installer_test::TestPlatform;
using testsupport::CurrentTemporaryFolder;
using texts::say;
using texts::Text;

// The expected texts are whole transcripts: RecordingProcesses writes each command into the
// console output as "<command>", so the closing "<pause>" demands that the wait for a key comes
// after the message and that nothing is printed or run behind it.
const std::string kEditorMissing =
    "Zorvan-Editor wasn't found. That means you haven't installed the editor or this patch was "
    "not placed in the Zorvan-Folder. Patch will not be installed.\r\n\r\n<pause>";
const std::string kBeta =
    "Beta Patch found. Please uninstall the Betapatch first. Therefor you need the "
    "Betapatch-Installer.\r\nAfter uninstallation, execute this patch again to install it.\r\n"
    "<pause>";
const std::string k2005 =
    "Patch for Zorvan 2005 found. Please uninstall the Zorvan2005 patch first. Therefor you need "
    "the Zorvan 2005 patch-Installer.\r\nAfter uninstallation, execute this patch again to "
    "install it.\r\n<pause>";
const std::string kAlreadyInstalled =
    "Patch is already installed. Aborting installation.\r\nTo uninstall the patch please execute "
    "the file \"Pellox-UnInstall.exe\".\r\n<pause>";
const std::string kInstallNotice =
    "ATTENTION: Before installing new database updates or game updates you have to uninstall this "
    "patch by executing the file \"Pellox-UnInstall.exe\". Otherwise your database will be "
    "corrupt. After installing the updates this patch can be installed again.\r\n\r\n";
const std::string kPleaseWait = "This will take some time. Please wait until the window closes...";

// Builds argc and argv as a C program gets them. The program name must be inserted before the
// pointers are taken, because inserting can move the strings. `arguments` is a copy owned by this
// call, so the pointers stay valid until the installer returns. {"/uninstall", "now"} gives a
// count of 3 and an argv of 4 entries, the last one null.
int runWith(platform::Platform& system, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "pellox_06.exe");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // The count comes from `arguments`, not from `argv`, so that the closing null pointer is not
    // counted.
    return installer::runInstallerProgram(static_cast<int>(arguments.size()), argv.data(), system);
}

int runWith(TestPlatform& test, std::vector<std::string> arguments) {
    return runWith(test.platform, std::move(arguments));
}

// `texts` is a reference and must be bound to one of the constants above, which outlive the test
// parameters. A string made in the table row would be gone by the time the test runs.
struct Refusal {
    const char* situation;
    std::vector<std::string> files;  // present in the game folder
    std::vector<std::string> arguments;
    const std::string& texts;
};

// GoogleTest finds this overload through the parameter's type and names the failing row by its
// situation instead of dumping its bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.situation;
}

class RefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, PrintsItsTextsWaitsAndChangesNothing) {
    const Refusal& refusal = GetParam();
    CurrentTemporaryFolder game;
    for (const std::string& file : refusal.files) {
        // An entry that ends in '/' becomes a folder. "editor.exe/" thus puts a folder under the
        // editor's name, which a check for mere existence would accept. Entries must not be empty,
        // since back() needs a last character.
        if (file.back() == '/') {
            std::filesystem::create_directories(game.path() / file);
        } else {
            game.write(file, "");
        }
    }
    // Gives the snapshot a game file with content, so that an edit would show up and not only an
    // added or removed file.
    game.write("database/countries.sav", "San Marino\r\n");
    // Taken after the last write of the setup and before the run, so a difference found later can
    // only come from the run.
    const auto before = samplegame::snapshotFolder(game.path().string());
    TestPlatform test;

    EXPECT_EQ(runWith(test, refusal.arguments), exitstatus::kRefused);

    // Compared in full, not searched: a second refusal text, or a command such as "<del ...>" run
    // before the pause, would fail the test too.
    EXPECT_EQ(test.console.output, refusal.texts);
    EXPECT_EQ(test.console.errors, "");
    EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before);
}

// Used with "/uninstall" in a folder without the editor. With the uninstaller there as well, the
// row could pass for a beta, a 2005 patch or a valid uninstall, so the editor text proves that the
// editor is checked first.
const std::vector<std::string> kAllMarkers = {"quenvar.dontdelete", "quenvar_03.dontdelete",
                                              "quenvar_06.dontdelete", "Pellox-UnInstall.exe"};

// Rows with two markers fix the order of the checks: "quenvar.dontdelete" wins over both
// "quenvar_03.dontdelete" and "quenvar_06.dontdelete". The last rows each break one condition of
// the uninstall mode: the uninstaller must be present, and "/uninstall" must be the single
// argument, in lower case and with its slash. If one fails, the run ends as already installed.
INSTANTIATE_TEST_SUITE_P(
    Installer, RefusalTest,
    testing::Values(
        Refusal{"no editor, whatever markers exist", kAllMarkers, {"/uninstall"}, kEditorMissing},
        Refusal{"a folder named like the editor", {"editor.exe/"}, {}, kEditorMissing},
        Refusal{"beta marker checked before the own marker",
                {"editor.exe", "quenvar.dontdelete", "quenvar_06.dontdelete"},
                {},
                kBeta},
        Refusal{"beta marker before the 2005 marker",
                {"editor.exe", "quenvar.dontdelete", "quenvar_03.dontdelete"},
                {},
                kBeta},
        Refusal{"2005 marker", {"editor.exe", "quenvar_03.dontdelete"}, {}, k2005},
        Refusal{"installed, started again",
                {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
                {},
                kAlreadyInstalled},
        Refusal{"uninstall without the uninstaller",
                {"editor.exe", "quenvar_06.dontdelete"},
                {"/uninstall"},
                kAlreadyInstalled},
        Refusal{"argument in capitals",
                {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
                {"/UNINSTALL"},
                kAlreadyInstalled},
        Refusal{"argument without the slash",
                {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
                {"uninstall"},
                kAlreadyInstalled},
        Refusal{"a second argument",
                {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"},
                {"/uninstall", "now"},
                kAlreadyInstalled}));

// The modes: the marker is created, or deleted, before any game file is touched; when a step
// then ends the run (here the first art step, whose archive is missing), the undo gives the
// marker its old state back, says so, and waits for a key.
TEST(InstallerModes, InstallModeCreatesTheMarkerAndIgnoresTheArgument) {
    // Without "quenvar_06.dontdelete" the run is an install, even though "/uninstall" was given.
    // kFailed instead of kRefused shows that it got past the entry checks.
    CurrentTemporaryFolder game;
    game.write("editor.exe", "");
    const auto before = samplegame::snapshotFolder(game.path().string());
    TestPlatform test;

    EXPECT_EQ(runWith(test, {"/uninstall"}), exitstatus::kFailed);

    // rfind with position 0 can match only at the start, so this means "begins with". What
    // follows, such as recorded commands, is left open here.
    EXPECT_EQ(test.console.output.rfind(kInstallNotice + kPleaseWait, 0), 0u)
        << test.console.output;
    EXPECT_NE(test.console.errors.find("The game folder is as it was before this run."),
              std::string::npos)
        << test.console.errors;
    // The wait for a key must be the last command, so that the user can read the error before the
    // window closes.
    EXPECT_EQ(test.processes.commands.back(), "pause");
    EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before);
}

// The marker, the uninstaller and the exact argument together select the uninstall mode. Drop one
// and the run would install or refuse instead.
TEST(InstallerModes, UninstallModeDeletesTheMarkerFirstAndShowsNoNotice) {
    CurrentTemporaryFolder game;
    for (const char* file : {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"}) {
        game.write(file, "");
    }
    const auto before = samplegame::snapshotFolder(game.path().string());
    TestPlatform test;

    EXPECT_EQ(runWith(test, {"/uninstall"}), exitstatus::kFailed);

    // The command and the waiting text must follow each other directly from the start of the
    // output. An install notice before or between them would break the match.
    EXPECT_EQ(test.console.output.rfind("<del quenvar_06.dontdelete>" + kPleaseWait, 0), 0u)
        << test.console.output;
    // The output above shows that the marker was deleted, so an equal snapshot means that the undo
    // made it again.
    EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before);
}

// A marker the run cannot delete: held by another program for longer than the layer waits (the
// interpreter's "del" is then not even tried), or read-only ("del" runs, and the marker stays:
// a "del" that did not happen does not count). The run fails before any game file is touched,
// names the marker and the kind of trouble, and the marker stays.
struct UndeletableMarker {
    const char* situation;
    bool heldByAnotherProgram;  // else read-only
    // On standard error; asked for once the test runs, when the catalogue's language is chosen.
    std::vector<std::string> (*said)();
};

void PrintTo(const UndeletableMarker& c, std::ostream* os) {
    *os << c.situation;
}

// The system's reason when another program still holds the marker after the layer's wait.
constexpr char kSharingViolation[] =
    "The process cannot access the file because it is being used by another process.";

class MarkerNotDeleted : public testing::TestWithParam<UndeletableMarker> {};

TEST_P(MarkerNotDeleted, FailsTheUninstallNamingTheMarker) {
    const UndeletableMarker& c = GetParam();
    CurrentTemporaryFolder game;
    for (const char* file : {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"}) {
        game.write(file, "");
    }
    if (!c.heldByAnotherProgram) {
        std::filesystem::permissions(game.path() / "quenvar_06.dontdelete",
                                     std::filesystem::perms::owner_read,
                                     std::filesystem::perm_options::replace);
    }
    const auto before = samplegame::snapshotFolder(game.path().string());
    TestPlatform test;
    testsupport::HeldPastTheWait held(test.files, "quenvar_06.dontdelete", kSharingViolation);
    platform::Platform system{
        c.heldByAnotherProgram ? static_cast<platform::FileSystem&>(held) : test.files,
        test.processes, test.console};

    EXPECT_EQ(runWith(system, {"/uninstall"}), exitstatus::kFailed);

    // The first text of the run: no empty line above it. The texts are the catalogue's, in the
    // language the run chose.
    const std::string errors = test_support::flat(test.console.errors);
    EXPECT_EQ(errors.find("quenvar_06.dontdelete: " + std::string(say(Text::cannotBeDeleted))), 0u)
        << errors;
    for (const std::string& said : c.said()) {
        EXPECT_NE(errors.find(said), std::string::npos) << errors;
    }
    EXPECT_NE(errors.find(say(Text::folderAsBeforePatchStillInstalled)), std::string::npos)
        << errors;
    const std::vector<std::string>& commands = test.processes.commands;
    const bool delTried =
        std::find(commands.begin(), commands.end(), "del quenvar_06.dontdelete") != commands.end();
    EXPECT_EQ(delTried, !c.heldByAnotherProgram);
    EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Installer, MarkerNotDeleted,
    testing::Values(
        UndeletableMarker{
            "Held", true,
            [] {
                return std::vector<std::string>{
                    say(Text::cannotBeDeleted) + std::string(": ") + kSharingViolation + " " +
                        say(Text::heldByAnotherProgram, {{"seconds", "5"}}),
                    texts::advice(platform::ErrorKind::inUse, texts::Program::uninstaller)};
            }},
        UndeletableMarker{"ReadOnly", false,
                          [] {
                              return std::vector<std::string>{texts::advice(
                                  platform::ErrorKind::readOnly, texts::Program::uninstaller)};
                          }}),
    [](const auto& each) { return std::string(each.param.situation); });

// A backup name already taken, by a run of an older version that did not finish, may hold the
// only copy of a game file: the run does not start. What to start again afterwards fits the
// mode: an uninstall was started by the uninstaller.
struct StaleBackupCase {
    const char* mode;
    std::vector<std::string> arguments;
    const char* startAgain;
};

void PrintTo(const StaleBackupCase& c, std::ostream* os) {
    *os << c.mode;
}

class StaleBackup : public testing::TestWithParam<StaleBackupCase> {};

TEST_P(StaleBackup, StopsTheRunBeforeAnyChange) {
    const StaleBackupCase& c = GetParam();
    CurrentTemporaryFolder game;
    game.write("editor.exe", "");
    if (!c.arguments.empty()) {
        game.write("quenvar_06.dontdelete", "");
        game.write("Pellox-UnInstall.exe", "");
    }
    game.write("art_02.big", "archive");
    game.write("art_02.bak", "older archive");
    const auto before = samplegame::snapshotFolder(game.path().string());
    TestPlatform test;

    EXPECT_EQ(runWith(test, c.arguments), exitstatus::kRefused);

    EXPECT_EQ(
        test.console.errors,
        std::string("art_02.bak: is left over from an earlier run that did not finish; it may hold"
                    "\r\nthe only copy of art_02.big.\r\nNothing was changed. Compare the two, "
                    "keep the right one as art_02.big, delete\r\nthe other, then start ") +
            c.startAgain + " again.\r\n");
    EXPECT_EQ(test.processes.commands, std::vector<std::string>{"pause"});
    EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before);
}

INSTANTIATE_TEST_SUITE_P(Installer, StaleBackup,
                         testing::Values(StaleBackupCase{"Install", {}, "pellox_06.exe"},
                                         StaleBackupCase{
                                             "Uninstall", {"/uninstall"}, "Pellox-UnInstall.exe"}),
                         [](const auto& each) { return std::string(each.param.mode); });

// The drive has less free than the run needs: refused before any change, with the free space
// said as the player can check it, also when it is less than a megabyte.
class FreeSpaceOf : public testsupport::ForwardingFileSystem {
  public:
    FreeSpaceOf(platform::FileSystem& real, std::uint64_t bytes)
        : ForwardingFileSystem(real), bytes_(bytes) {}
    std::optional<std::uint64_t> freeSpace(const std::string&) override { return bytes_; }

  private:
    std::uint64_t bytes_;
};

TEST(InstallerSpaceCheck, NamesTheFreeSpaceAndChangesNothing) {
    const struct {
        std::uint64_t freeBytes;
        const char* free;
    } cases[] = {{32 * 1024, "less than 1"}, {3 * 1024 * 1024 + 5, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free);
        CurrentTemporaryFolder game;
        game.write("editor.exe", "");
        game.write("art_02.big", "archive");
        const auto before = samplegame::snapshotFolder(game.path().string());
        TestPlatform test;
        FreeSpaceOf files(test.files, c.freeBytes);
        platform::Platform system{files, test.processes, test.console};

        EXPECT_EQ(runWith(system, {}), exitstatus::kRefused);

        const std::string errors = test_support::flat(test.console.errors);
        EXPECT_NE(errors.find(say(Text::notEnoughSpace, {{"needed", "5"}, {"free", c.free}})),
                  std::string::npos)
            << errors;
        EXPECT_EQ(samplegame::snapshotFolder(game.path().string()), before);
    }
}

}  // namespace
