#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "journal/installer_facts.h"
#include "journal/journal.h"
#include "platform/hidden_form.h"
#include "platform/platform.h"
#include "rewriter/sweep_record.h"
#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/forwarding_file_system.h"
#include "tests/support/recording_console.h"
#include "tests/support/temporary_folder.h"
#include "uninstaller/application.h"
#include "uninstaller/self_delete_batch.h"
#include "uninstaller/unit1.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;
using Snapshot = std::map<std::string, std::string>;

// Records what the program asks of the form, so the order of captions and the end show.
class RecordingForm : public platform::HiddenForm {
  public:
    void setCaption(const std::string& text) override { captions.push_back(text); }
    std::string caption() const override { return captions.empty() ? "Form1" : captions.back(); }
    void setCloseHandler(std::function<void()> onClose) override { onClose_ = std::move(onClose); }
    void close() override {
        ++closes;
        onClose_();
    }
    void* windowHandle() const override { return const_cast<RecordingForm*>(this); }
    void requestEnd() override { ended = true; }
    bool endRequested() const override { return ended; }
    void runMessageLoop() override { loopRanAfterEnd = ended; }

    std::vector<std::string> captions;
    int closes = 0;
    bool ended = false;
    bool loopRanAfterEnd = false;

  private:
    std::function<void()> onClose_;
};

// Stands in for the installer's process: records the start, looks at the folder at that moment,
// which is what the installer would see, and then does to the folder what the test asks.
class RecordingProcesses : public platform::Processes {
  public:
    int runCommand(const std::string&) override {
        ADD_FAILURE() << "the uninstaller runs no shell command";
        return -1;
    }
    platform::ConsoleProgramEnd runInNewConsoleAndWait(const std::string& commandLine,
                                                       const std::string& workingFolder) override {
        installerCommandLine = commandLine;
        installerWorkingFolder = workingFolder;
        folderWhileInstallerRan = samplegame::snapshotFolder(".");
        captionWhileInstallerRan = form->caption();
        return installer();
    }
    platform::Status startBatchFileDetached(const std::string& batchFile,
                                            void* ownerWindow) override {
        batchFiles.push_back(batchFile);
        batchOwner = ownerWindow;
        batchContentAtStart = readFile(batchFile);
        folderAtBatchStart = samplegame::snapshotFolder(".");
        return batchStart;
    }
    std::string ownExecutableFolder() override { return ownFolder; }

    const platform::HiddenForm* form = nullptr;
    std::string ownFolder;
    Snapshot folderAtBatchStart;
    // A complete uninstall unless a test says otherwise: the marker goes, exit status 0.
    std::function<platform::ConsoleProgramEnd()> installer = [] {
        std::filesystem::remove("quenvar_06.dontdelete");
        return platform::ConsoleProgramEnd{platform::Status::success(), 0};
    };
    std::string installerCommandLine;
    std::string installerWorkingFolder;
    std::map<std::string, std::string> folderWhileInstallerRan;
    std::string captionWhileInstallerRan;
    std::vector<std::string> batchFiles;
    platform::Status batchStart = platform::Status::success();
    void* batchOwner = nullptr;
    std::string batchContentAtStart;
};

// One player section of country 34 whose retirement state (line 108) is 3: the sweep turns it
// into 2, which shows that the sweep ran.
std::string countryFileWithRetiringPlayer(const char* retirementState) {
    std::string text = "%INDEX%PLAYER\r\n";
    for (int line = 1; line <= 110; ++line) {
        text += line == 7 ? "34" : line == 108 ? retirementState : "x" + std::to_string(line);
        text += "\r\n";
    }
    return text + "%INDEXEND%PLAYER\r\n";
}

std::string withSeparator(const std::filesystem::path& folder) {
    return (folder / "").string();
}

// The folder of a test's own folder that stands in for another copy of the game.
std::filesystem::path lookAlikeFolder() {
    const std::filesystem::path here = std::filesystem::current_path();
    return here.parent_path() / (here.filename().string() + " look-alike");
}

// The real file system, with the paths a test names denied to the user, as the looks at rights
// answer for them. Root passes every permission natively: this is how a unit test shows it.
class DeniedPaths : public testsupport::ForwardingFileSystem {
  public:
    DeniedPaths() : ForwardingFileSystem(platform::realPlatform().files) {}

    std::vector<std::string> denied;
    // Deletions that fail as for a file held past the wait.
    std::vector<std::string> undeletable;

    platform::Status deleteFile(const std::string& path) override {
        if (std::find(undeletable.begin(), undeletable.end(), path) != undeletable.end()) {
            return platform::Status::failure("held by another program", platform::ErrorKind::inUse);
        }
        return ForwardingFileSystem::deleteFile(path);
    }
    platform::Status checkReplaceable(const std::string& path) override {
        return isDenied(path) ? deniedStatus() : ForwardingFileSystem::checkReplaceable(path);
    }
    platform::Status checkReplaceableWaitingOutDenial(const std::string& path) override {
        return isDenied(path) ? deniedStatus()
                              : ForwardingFileSystem::checkReplaceableWaitingOutDenial(path);
    }
    platform::Status checkFolderChangeable(const std::string& folder) override {
        return isDenied(folder) ? deniedStatus()
                                : ForwardingFileSystem::checkFolderChangeable(folder);
    }

  private:
    bool isDenied(const std::string& path) const {
        return std::find(denied.begin(), denied.end(), path) != denied.end();
    }
    static platform::Status deniedStatus() {
        return platform::Status::failure("Permission denied", platform::ErrorKind::accessDenied);
    }
};

class UninstallerRun : public testing::Test {
  protected:
    UninstallerRun() {
        // The uninstaller has no console: it only shows messages.
        console.windowless = true;
        processes.form = &form;
        processes.ownFolder = withSeparator(folder.path());
    }
    ~UninstallerRun() override {
        std::error_code ignored;
        std::filesystem::remove_all(lookAlikeFolder(), ignored);
    }

    int run() { return uninstaller::runUninstallerApplication(system, form); }

    // A patched game folder as the uninstaller finds it.
    static void writePatchedFolder() {
        writeFile("pellox_06.exe", "installer");
        writeFile("Sorrel-Patch ReadMe.txt", "readme");
        writeFile("Pellox-UnInstall.exe", "uninstaller");
        writeFile("quenvar_06.dontdelete", "");
        writeFile("Country7.sav", countryFileWithRetiringPlayer("3"));
        writeFile("art/items/countryFlags/flags28x14/Netherlands.tpi", "flag");
        writeFile("badges/Leagues/Leagues32/sanmarino1.tga", "patch badge");
        writeFile("badges/Leagues/Leagues32/sanmarino1.tga.sav", "game badge");
    }

    // What a complete run leaves of that folder: the marker went with the installer's run.
    static Snapshot completelyUninstalled() {
        return {{"Pellox-UnInstall.exe", "uninstaller"},
                {"Country7.sav", countryFileWithRetiringPlayer("2")},
                {"del_Pellox-UnInstall.bat", std::string(uninstaller::selfDeleteBatchText())},
                {"badges/", ""},
                {"badges/Leagues/", ""},
                {"badges/Leagues/Leagues32/", ""},
                {"badges/Leagues/Leagues32/sanmarino1.tga", "game badge"}};
    }

    void expectNothingStartedOrRemoved(const Snapshot& expected) {
        EXPECT_TRUE(processes.batchFiles.empty());
        EXPECT_TRUE(form.ended);
        EXPECT_TRUE(form.loopRanAfterEnd);
        EXPECT_EQ(form.closes, 0);
        EXPECT_EQ(samplegame::snapshotFolder("."), expected);
    }

    testsupport::CurrentTemporaryFolder folder;
    RecordingForm form;
    RecordingProcesses processes;
    testsupport::RecordingConsole console;
    DeniedPaths files;
    platform::Platform system{files, processes, console};
};

TEST_F(UninstallerRun, RemovesThePatchInOrderAndStartsTheBatchFile) {
    writePatchedFolder();

    EXPECT_EQ(run(), 0);

    EXPECT_EQ(form.captions, (std::vector<std::string>{"searching files ...", "running Pellox ...",
                                                       "deleteing art-files ...", "ciao"}));
    // The installer beside the uninstaller's own file, quoted for the blanks, in that folder.
    EXPECT_EQ(processes.installerCommandLine,
              "\"" + processes.ownFolder + "pellox_06.exe\" /uninstall");
    EXPECT_EQ(processes.installerWorkingFolder, processes.ownFolder);
    // While the installer ran the country file's rewritten copy was ready, but nothing was
    // changed yet, and the folder was held against a second uninstall and korvel.
    EXPECT_EQ(processes.captionWhileInstallerRan, "running Pellox ...");
    const Snapshot& during = processes.folderWhileInstallerRan;
    EXPECT_EQ(during.at("Country7.sav"), countryFileWithRetiringPlayer("3"));
    EXPECT_EQ(during.at("Country7.sav.new"), countryFileWithRetiringPlayer("2"));
    EXPECT_EQ(during.count("Pellox-UnInstall.lock"), 1u);
    EXPECT_EQ(during.count("country_files.lock"), 1u);
    EXPECT_EQ(during.count("pellox_06.exe"), 1u);
    EXPECT_EQ(during.count("badges/Leagues/Leagues32/sanmarino1.tga.sav"), 1u);

    EXPECT_EQ(form.closes, 1);
    EXPECT_EQ(processes.batchFiles, std::vector<std::string>{"del_Pellox-UnInstall.bat"});
    EXPECT_EQ(processes.batchOwner, form.windowHandle());
    EXPECT_EQ(processes.batchContentAtStart, std::string(uninstaller::selfDeleteBatchText()));
    // Nothing of ours comes after the batch file: a run killed then leaves no lock file.
    EXPECT_EQ(processes.folderAtBatchStart, completelyUninstalled());
    EXPECT_TRUE(form.ended);
    EXPECT_TRUE(form.loopRanAfterEnd);
    EXPECT_TRUE(console.messages.empty());
    EXPECT_EQ(samplegame::snapshotFolder("."), completelyUninstalled());
}

// How the installer's run ended, and what it left in the folder.
struct InstallerCase {
    const char* name;
    bool starts;
    std::uint32_t exitCode;
    bool removesMarker;
    bool leavesRecord;
    // Empty when the uninstall is complete; else what the message must say.
    std::vector<std::string> mentions;
    // What the installer writes into the note the uninstaller makes for it, or nullptr.
    const char* reason = nullptr;
    // The uninstaller's file carries another name than Pellox-UnInstall.exe.
    bool renamed = false;
};

const InstallerCase kInstallerCases[] = {
    {"Completed", true, 0, true, false, {}},
    {"CompletedWithWarnings", true, 2, true, false, {}},
    // Windows ends a program whose console was closed with STATUS_CONTROL_C_EXIT.
    {"ConsoleClosedAtThePauseAfterACompleteRun", true, 0xC000013A, true, false, {}},
    {"ConsoleClosedBeforeItsEnd", true, 0xC000013A, false, false, {"ended before", "to its end"}},
    // Wine ends it with 0 instead: the journal it leaves tells the run was cut off.
    {"ConsoleClosedUnderWineBeforeItsEnd",
     true,
     0,
     true,
     true,
     {"ended before", "puts back what it had changed"}},
    // Its window is closed by now: the box says in its own words what the note tells, or that
    // the window said why.
    {"Refused",
     true,
     3,
     false,
     false,
     {"refused", "\r\n\r\nart_02.bak: is left over.\r\n\r\nThe patch is still installed"},
     "cause other\r\nfile art_02.bak\r\nwhat is left over\r\nfolder unchanged\r\n"},
    {"RefusedWithoutAReason", true, 3, false, false, {"refused", "Fix what its window named"}},
    // A note of another kind (an older installer's window text) is not repeated.
    {"RefusedWithANoteOfAnotherKind",
     true,
     3,
     false,
     false,
     {"refused", "Its window said why", "Fix what its window named"},
     "error2!!!\r\nPatch is already installed.\r\nfolder\r\n"},
    {"RefusedBesideARenamedUninstaller",
     true,
     3,
     false,
     false,
     {"another name", "Rename it back to Pellox-UnInstall.exe"},
     "\r\nPatch is already installed.\r\n",
     true},
    {"FailedAndUndone",
     true,
     1,
     false,
     false,
     {"could not remove", "art_01.big: cannot be set aside: still held.",
      "The game folder is as it was before this run: the patch is still installed.",
      "Close the game"},
     "cause inUse\r\nfile art_01.big\r\nwhat cannot be set aside\r\nreason still held\r\n"
     "folder as-before\r\n"},
    {"FailedWithItsUndoUnfinished",
     true,
     1,
     true,
     true,
     {"could not remove", "Its window said why"}},
    {"RecoveredAnEarlierRun", true, 4, false, false, {"interrupted", "still installed"}},
    {"CouldNotStart", false, 0, false, false, {"could not be started", "no such program"}},
};

class InstallerOutcome : public UninstallerRun,
                         public testing::WithParamInterface<InstallerCase> {};

// The folder decides, not the exit status alone: the patch's files go only after a complete
// uninstall, and otherwise nothing is removed and the message says what to do.
TEST_P(InstallerOutcome, RemovesThePatchOnlyAfterACompleteUninstall) {
    const InstallerCase& c = GetParam();
    writePatchedFolder();
    if (c.renamed) {
        std::filesystem::rename("Pellox-UnInstall.exe", "Pellox-UnInstall (2).exe");
    }
    Snapshot expected = samplegame::snapshotFolder(".");
    processes.installer = [&c] {
        // Only into the note the uninstaller made for it, as the real installer does.
        EXPECT_TRUE(std::filesystem::exists("pellox_06.err"));
        if (c.reason != nullptr && std::filesystem::exists("pellox_06.err")) {
            writeFile("pellox_06.err", c.reason);
        }
        if (c.removesMarker) {
            std::filesystem::remove("quenvar_06.dontdelete");
        }
        if (c.leavesRecord) {
            writeFile("pellox_06.run", "unfinished");
        }
        return platform::ConsoleProgramEnd{
            c.starts ? platform::Status::success() : platform::Status::failure("no such program"),
            c.exitCode};
    };

    const int exitCode = run();

    if (c.mentions.empty()) {
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(console.messages.empty());
        EXPECT_EQ(samplegame::snapshotFolder("."), completelyUninstalled());
        return;
    }
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_EQ(console.messageKinds[0], platform::MessageKind::error);
    const std::string& message = console.messages[0];
    for (const std::string& mention : c.mentions) {
        EXPECT_NE(message.find(mention), std::string::npos) << message;
    }
    EXPECT_NE(message.find("still installed"), std::string::npos) << message;
    EXPECT_EQ(message.find("error2!!!"), std::string::npos) << message;
    // Starting the uninstaller again never installs the patch; starting the installer might.
    std::string lowerCase = message;
    for (char& letter : lowerCase) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    if (!c.renamed) {
        // Said once: an instruction given twice reads as two things to do.
        const std::size_t again = lowerCase.find("start pellox-uninstall.exe again");
        EXPECT_NE(again, std::string::npos) << message;
        EXPECT_EQ(lowerCase.find("start pellox-uninstall.exe again", again + 1), std::string::npos)
            << message;
    }
    EXPECT_EQ(lowerCase.find("start pellox_06.exe"), std::string::npos) << message;
    EXPECT_EQ(lowerCase.find("mend"), std::string::npos) << message;
    if (c.removesMarker) {
        expected.erase("quenvar_06.dontdelete");
    }
    if (c.leavesRecord) {
        expected["pellox_06.run"] = "unfinished";
    }
    expectNothingStartedOrRemoved(expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallerOutcome, testing::ValuesIn(kInstallerCases),
                         [](const auto& each) { return std::string(each.param.name); });

// A folder the uninstaller must not act on: a message, nothing changed, the installer never
// started, not even a caption set.
struct RefusalCase {
    const char* name;
    std::function<void(RecordingProcesses&, std::vector<platform::LockAttempt>&)> setUp;
    const char* mention;
    int exitCode;
    platform::MessageKind kind;  // the icon of its box
};

void holdLock(std::vector<platform::LockAttempt>& held, const char* lockFile) {
    held.push_back(platform::realPlatform().files.lockExclusively(lockFile));
    ASSERT_NE(held.back().lock, nullptr);
}

const RefusalCase kRefusalCases[] = {
    {"NotPatched", [](auto&, auto&) { std::filesystem::remove("quenvar_06.dontdelete"); },
     "not installed", 3, platform::MessageKind::information},
    {"StartedFromAnotherFolder",
     [](RecordingProcesses& processes, auto&) {
         // The program's own folder looks just like this one, but it is another folder.
         std::filesystem::copy(std::filesystem::current_path(), lookAlikeFolder(),
                               std::filesystem::copy_options::recursive);
         processes.ownFolder = withSeparator(lookAlikeFolder());
     },
     "another folder", 3, platform::MessageKind::warning},
    {"OwnFolderGone",
     [](RecordingProcesses& processes, auto&) {
         processes.ownFolder = withSeparator(std::filesystem::current_path() / "gone");
     },
     "another folder", 3, platform::MessageKind::warning},
    {"AnotherUninstallRunning",
     [](auto&, std::vector<platform::LockAttempt>& held) {
         holdLock(held, "Pellox-UnInstall.lock");
     },
     "already running", 3, platform::MessageKind::warning},
    {"KorvelRunning",
     [](auto&, std::vector<platform::LockAttempt>& held) { holdLock(held, "country_files.lock"); },
     "korvel is rewriting", 3, platform::MessageKind::warning},
    {"InstallerMissing", [](auto&, auto&) { std::filesystem::remove("pellox_06.exe"); },
     "FATAL ERROR: missing file \"pellox_06.exe\"", 0, platform::MessageKind::error},
    {"InstallerIsAFolder",
     [](auto&, auto&) {
         std::filesystem::remove("pellox_06.exe");
         std::filesystem::create_directories("pellox_06.exe");
     },
     "FATAL ERROR: missing file \"pellox_06.exe\"", 0, platform::MessageKind::error},
    // A lock file that is a folder: the advice is about the folder, not about rights.
    {"LockFileIsAFolder",
     [](auto&, auto&) { std::filesystem::create_directories("country_files.lock"); },
     "Rename the folder named above", 3, platform::MessageKind::warning},
    // A folder at a flag's name: no right would help, the folder must go.
    {"FolderAtAFlagsName",
     [](auto&, auto&) {
         std::filesystem::create_directories("art/items/countryFlags/CountryFlags16x16/34.tga");
     },
     "Rename the folder named above, or move it out of the game folder: only a file may have "
     "that name. Then start Pellox-UnInstall.exe again.",
     3, platform::MessageKind::warning},
};

class Refusal : public UninstallerRun, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ShowsWhyAndChangesNothing) {
    writePatchedFolder();
    std::vector<platform::LockAttempt> held;
    GetParam().setUp(processes, held);
    const Snapshot before = samplegame::snapshotFolder(".");

    EXPECT_EQ(run(), GetParam().exitCode);

    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find(GetParam().mention), std::string::npos)
        << console.messages[0];
    EXPECT_EQ(console.messageKinds[0], GetParam().kind);
    EXPECT_TRUE(form.captions.empty());
    EXPECT_TRUE(processes.installerCommandLine.empty());
    expectNothingStartedOrRemoved(before);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusal, testing::ValuesIn(kRefusalCases),
                         [](const auto& each) { return std::string(each.param.name); });

struct InTheWayCase {
    const char* name;
    const char* file;
    bool readOnly;  // else a folder of that name
};

const InTheWayCase kInTheWayCases[] = {
    {"ReadOnlyCountryFile", "Country7.sav", true},
    {"FolderNamedLikeACountryFile", "Country9.sav", false},
    // Where the rewritten copy goes: the player's to clear, before the run's journal is made.
    {"ReadOnlyFileAtACopysName", "Country7.sav.new", true},
};

class CountryFileInTheWay : public UninstallerRun,
                            public testing::WithParamInterface<InTheWayCase> {};

// Found before the installer starts, with nothing changed.
TEST_P(CountryFileInTheWay, StopsTheRunBeforeTheInstaller) {
    writePatchedFolder();
    if (GetParam().readOnly) {
        if (!std::filesystem::exists(GetParam().file)) {
            writeFile(GetParam().file, "the player's");
        }
        std::filesystem::permissions(GetParam().file,
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    } else {
        std::filesystem::create_directories(GetParam().file);
    }
    const Snapshot before = samplegame::snapshotFolder(".");

    EXPECT_EQ(run(), 1);

    ASSERT_EQ(console.messages.size(), 1u);
    const std::string& message = console.messages[0];
    EXPECT_NE(message.find(GetParam().file), std::string::npos) << message;
    EXPECT_NE(message.find("No country file was changed"), std::string::npos) << message;
    EXPECT_EQ(message.find("read-only attribute") != std::string::npos, GetParam().readOnly)
        << message;
    EXPECT_EQ(message.find("Rename the folder") != std::string::npos, !GetParam().readOnly)
        << message;
    EXPECT_EQ(console.messageKinds[0], platform::MessageKind::error);
    EXPECT_NE(message.find("start Pellox-UnInstall.exe again"), std::string::npos) << message;
    EXPECT_EQ(form.captions, std::vector<std::string>{"searching files ..."});
    EXPECT_TRUE(processes.installerCommandLine.empty());
    expectNothingStartedOrRemoved(before);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountryFileInTheWay, testing::ValuesIn(kInTheWayCases),
                         [](const auto& each) { return std::string(each.param.name); });

struct DeniedCase {
    const char* name;
    const char* denied;  // the path the user may not change
    const char* named;   // in the box
    int exitCode;
};

const DeniedCase kDeniedCases[] = {
    {"Badge", "badges\\Leagues\\Leagues32\\sanmarino1.tga",
     "Your user may not change this picture, or the folder of pictures, that the removal deletes: "
     "badges\\Leagues\\Leagues32\\sanmarino1.tga (Permission denied.) Nothing was removed.",
     3},
    {"FlagFolder", "art\\items\\countryFlags\\flags28x14",
     "deletes: art\\items\\countryFlags\\flags28x14 (Permission denied.) Nothing was removed.", 3},
    {"CountryFile", "Country7.sav",
     "Country7.sav: cannot be replaced: Permission denied. No country file was changed.", 1},
    {"FolderOfTheCountryFiles", "",
     "This folder: your user may not make, rename or delete files in it: Permission denied. No "
     "country file was changed.",
     1},
};

class MissingRight : public UninstallerRun, public testing::WithParamInterface<DeniedCase> {};

// Found before the journal is made: no picture is left half removed for want of a right, and
// the rights advice is given.
TEST_P(MissingRight, StopsTheRunBeforeItChangesAnything) {
    writePatchedFolder();
    files.denied.push_back(GetParam().denied);
    const Snapshot before = samplegame::snapshotFolder(".");

    EXPECT_EQ(run(), GetParam().exitCode);

    ASSERT_EQ(console.messages.size(), 1u);
    const std::string& message = console.messages[0];
    EXPECT_NE(message.find(GetParam().named), std::string::npos) << message;
    EXPECT_NE(message.find("Give your user the right to change the game folder, or start the "
                           "program as administrator, then start Pellox-UnInstall.exe again."),
              std::string::npos)
        << message;
    EXPECT_TRUE(processes.installerCommandLine.empty());
    expectNothingStartedOrRemoved(before);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingRight, testing::ValuesIn(kDeniedCases),
                         [](const auto& each) { return std::string(each.param.name); });

// Whole journals, as the programs write them.
std::string journalText(const journal::Journal& plan, bool committed = false) {
    std::string text;
    for (const std::string& line : journal::planLines(plan)) {
        text += line + "\r\n";
    }
    return committed ? text + journal::markLine(journal::kCommitted) + "\r\n" : text;
}

std::string uninstallJournal(const std::vector<std::string>& badges) {
    journal::Journal plan;
    plan.program = "Pellox-UnInstall";
    for (const std::string& badge : badges) {
        plan.facts.push_back("delete " + badge);
    }
    plan.children = {"pellox_06.run", "country_sweep.run"};
    return journalText(plan);
}

// The installer's journal of a run cut off after its marker changed: which run it was is all the
// uninstaller reads of it.
std::string installerJournal(const char* mode, bool committed) {
    journal::Journal plan;
    plan.program = journal::installer_facts::kProgram;
    plan.facts = {mode};
    return journalText(plan, committed);
}

struct CutOffInstallerRunCase {
    const char* name;
    const char* mode;
    bool committed;
    bool uninstallerJournal;  // the uninstaller's own journal too: it was cut off as well
};

// The installer puts a cut-off run of its own right whatever it is asked, and does nothing else
// (exit 4). It leaves an unpatched game either way: after an uninstall it finished, the uninstall
// goes on; after an install it undid, the patch was never there, and nothing else is changed.
const CutOffInstallerRunCase kCutOffInstallerRuns[] = {
    {"UninstallFinished", journal::installer_facts::kUninstallMode, true, false},
    {"UninstallFinishedUnderOurJournal", journal::installer_facts::kUninstallMode, true, true},
    {"InstallUndone", journal::installer_facts::kInstallMode, false, false},
    {"InstallUndoneUnderOurJournal", journal::installer_facts::kInstallMode, false, true},
};

class CutOffInstallerRun : public UninstallerRun,
                           public testing::WithParamInterface<CutOffInstallerRunCase> {};

TEST_P(CutOffInstallerRun, TheModeOfTheRunPutRightDecides) {
    const CutOffInstallerRunCase& c = GetParam();
    writePatchedFolder();
    const bool install = std::string(c.mode) == journal::installer_facts::kInstallMode;
    writeFile("pellox_06.run", installerJournal(c.mode, c.committed));
    if (c.uninstallerJournal) {
        writeFile("Pellox-UnInstall.run", uninstallJournal({}));
    }
    Snapshot neverPatched = samplegame::snapshotFolder(".");
    neverPatched.erase("pellox_06.run");
    neverPatched.erase("Pellox-UnInstall.run");
    neverPatched.erase("quenvar_06.dontdelete");
    // A start cut off while the installer puts an install right must find nothing of ours
    // that could read as the uninstall's own progress: no journal, no sweep copy.
    bool oursBesideTheInstaller = false;
    processes.installer = [&] {
        oursBesideTheInstaller =
            !c.uninstallerJournal && (std::filesystem::exists("Pellox-UnInstall.run") ||
                                      std::filesystem::exists("country_sweep.run"));
        std::filesystem::remove("pellox_06.run");
        std::filesystem::remove("quenvar_06.dontdelete");
        return platform::ConsoleProgramEnd{platform::Status::success(), 4};
    };

    const int status = run();

    EXPECT_FALSE(processes.installerCommandLine.empty());
    EXPECT_FALSE(install && oursBesideTheInstaller);
    if (!install) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(samplegame::snapshotFolder("."), completelyUninstalled());
        return;
    }
    EXPECT_EQ(status, 4);
    ASSERT_FALSE(console.messages.empty());
    const std::string& message = console.messages.back();
    EXPECT_NE(message.find("install of the patch"), std::string::npos) << message;
    EXPECT_NE(message.find("The patch is not installed"), std::string::npos) << message;
    EXPECT_EQ(console.messageKinds.back(), platform::MessageKind::information);
    expectNothingStartedOrRemoved(neverPatched);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutOffInstallerRun, testing::ValuesIn(kCutOffInstallerRuns),
                         [](const auto& each) { return std::string(each.param.name); });

// How the installer's run that undid an uninstall of its own cut off ended: by itself (4), or by
// its window closed at its last pause, which Windows ends with 0xC000013A and Wine with 0.
class UndoneInstallerUninstall : public UninstallerRun,
                                 public testing::WithParamInterface<std::uint32_t> {};

// The folder tells that it put its run right, the patch there and its journal gone: it is asked
// once more, as the player was told in its window, and the patch is removed.
TEST_P(UndoneInstallerUninstall, IsFollowedByTheUninstall) {
    writePatchedFolder();
    writeFile("pellox_06.run", installerJournal(journal::installer_facts::kUninstallMode, false));
    int starts = 0;
    processes.installer = [&] {
        ++starts;
        if (starts == 1) {
            std::filesystem::remove("pellox_06.run");
            return platform::ConsoleProgramEnd{platform::Status::success(), GetParam()};
        }
        std::filesystem::remove("quenvar_06.dontdelete");
        return platform::ConsoleProgramEnd{platform::Status::success(), 0};
    };

    EXPECT_EQ(run(), 0);

    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(console.messages.empty()) << console.messages.front();
    EXPECT_EQ(samplegame::snapshotFolder("."), completelyUninstalled());
}

INSTANTIATE_TEST_SUITE_P(ExitCodes, UndoneInstallerUninstall, testing::Values(4u, 0xC000013Au, 0u));

// A window closed while it worked leaves its journal, whatever the exit code: it is not asked
// again (the player stopped it), and the box sends the player to the start that puts it right.
TEST_F(UninstallerRun, AnInstallerClosedWhileItUndidIsNotAskedAgain) {
    writePatchedFolder();
    writeFile("pellox_06.run", installerJournal(journal::installer_facts::kUninstallMode, false));
    int starts = 0;
    processes.installer = [&] {
        ++starts;
        return platform::ConsoleProgramEnd{platform::Status::success(), 0};
    };

    EXPECT_EQ(run(), 1);

    EXPECT_EQ(starts, 1);
    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find("ended before it had removed the patch"), std::string::npos)
        << console.messages[0];
    EXPECT_TRUE(std::filesystem::exists("pellox_06.run"));
    EXPECT_TRUE(std::filesystem::exists("quenvar_06.dontdelete"));
    EXPECT_TRUE(processes.batchFiles.empty());
}

// korvel's own sweep, cut off: korvel finishes it; the uninstaller changes nothing and says so.
TEST_F(UninstallerRun, KorvelsCutOffSweepIsLeftForKorvel) {
    writePatchedFolder();
    writeFile("Country7.sav.new", countryFileWithRetiringPlayer("2"));
    writeFile("country_sweep.run",
              journalText(rewriter::sweep_record::Plan("korvel.exe", {"Country7.sav"}), true));
    const Snapshot before = samplegame::snapshotFolder(".");

    EXPECT_EQ(run(), 3);

    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find("Start korvel.exe"), std::string::npos)
        << console.messages[0];
    EXPECT_TRUE(processes.installerCommandLine.empty());
    expectNothingStartedOrRemoved(before);
}

// Its own run, cut off after the installer's complete uninstall (its journal there, the marker
// gone) while its sweep replaced the files: the sweep is finished with the copies it had marked
// complete, taken as they are, and the uninstall goes on.
TEST_F(UninstallerRun, ARunCutOffAfterTheInstallerGoesOn) {
    writePatchedFolder();
    std::filesystem::remove("quenvar_06.dontdelete");
    // A file that the sweep would leave as it is: only the copy can make it the swept one.
    writeFile("Country7.sav", countryFileWithRetiringPlayer("1"));
    writeFile("Country7.sav.new", countryFileWithRetiringPlayer("2"));
    writeFile("country_sweep.run",
              journalText(rewriter::sweep_record::Plan("Pellox-UnInstall.exe", {"Country7.sav"})) +
                  journal::markLine(rewriter::sweep_record::kCopiesMade) + "\r\n");
    writeFile("Pellox-UnInstall.run", uninstallJournal({}));

    EXPECT_EQ(run(), 0);

    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find("goes on"), std::string::npos) << console.messages[0];
    EXPECT_TRUE(processes.installerCommandLine.empty());
    EXPECT_EQ(samplegame::snapshotFolder("."), completelyUninstalled());
}

// The game unpatched beside its journal by a start it did not make (the installer finishing a
// committed uninstall of its own, started by hand) while its sweep's copies were still being
// written: nothing says they are complete, so they are made anew from the files, which the sweep
// had not replaced, and none is taken as it is, empty, cut short or missing.
TEST_F(UninstallerRun, CopiesNotMarkedCompleteAreMadeAnewWhenTheGameWasUnpatchedMeanwhile) {
    writePatchedFolder();
    std::filesystem::remove("quenvar_06.dontdelete");
    const std::vector<std::string> countryFiles{"Country3.sav", "Country5.sav", "Country7.sav"};
    for (const std::string& name : countryFiles) {
        writeFile(name, countryFileWithRetiringPlayer("3"));
    }
    writeFile("Country3.sav.new", "");
    writeFile("Country7.sav.new", countryFileWithRetiringPlayer("2").substr(0, 40));
    writeFile("country_sweep.run",
              journalText(rewriter::sweep_record::Plan("Pellox-UnInstall.exe", countryFiles)));
    writeFile("Pellox-UnInstall.run", uninstallJournal({}));

    EXPECT_EQ(run(), 0);

    EXPECT_TRUE(processes.installerCommandLine.empty());
    Snapshot expected = completelyUninstalled();
    for (const std::string& name : countryFiles) {
        expected[name] = countryFileWithRetiringPlayer("2");
    }
    EXPECT_EQ(samplegame::snapshotFolder("."), expected);
}

// Cut off before the installer's uninstall was complete: its sweep's copies go, and the run
// starts again from the installer, by its journal's plan.
TEST_F(UninstallerRun, ARunCutOffBeforeTheInstallerStartsAgain) {
    writePatchedFolder();
    writeFile("Country7.sav.new", "half a copy");
    writeFile("country_sweep.run",
              journalText(rewriter::sweep_record::Plan("Pellox-UnInstall.exe", {"Country7.sav"})));
    writeFile("Pellox-UnInstall.run", uninstallJournal({}));

    EXPECT_EQ(run(), 0);

    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find("starts again"), std::string::npos) << console.messages[0];
    EXPECT_FALSE(processes.installerCommandLine.empty());
    EXPECT_EQ(processes.folderWhileInstallerRan.at("Country7.sav.new"),
              countryFileWithRetiringPlayer("2"));
    EXPECT_EQ(samplegame::snapshotFolder("."), completelyUninstalled());
}

// A sweep journal the system cannot read (a folder of its name here), beside a journal of ours
// or none: it may be ours, so it is neither moved away nor called another's; the run stops with
// nothing changed and the reason, and the start after the cause is fixed goes on from it.
TEST_F(UninstallerRun, ASweepJournalThatCannotBeReadStopsTheRunAsFailed) {
    for (const bool ownJournal : {false, true}) {
        SCOPED_TRACE(ownJournal ? "beside our journal" : "alone");
        writePatchedFolder();
        std::filesystem::create_directory("country_sweep.run");
        if (ownJournal) {
            writeFile("Pellox-UnInstall.run", uninstallJournal({}));
        }
        const Snapshot before = samplegame::snapshotFolder(".");
        console = testsupport::RecordingConsole();
        console.windowless = true;
        form = RecordingForm();

        EXPECT_EQ(run(), 1);

        ASSERT_EQ(console.messages.size(), 1u);
        const std::string& message = console.messages[0];
        EXPECT_NE(message.find("country_sweep.run: is there but cannot be read"), std::string::npos)
            << message;
        EXPECT_NE(message.find("start Pellox-UnInstall.exe again"), std::string::npos) << message;
        EXPECT_EQ(message.find("not written by a run"), std::string::npos) << message;
        EXPECT_TRUE(processes.installerCommandLine.empty());
        expectNothingStartedOrRemoved(before);
        std::filesystem::remove_all("country_sweep.run");
        std::filesystem::remove("Pellox-UnInstall.run");
    }
}

// Cut off while it removed the pictures, after a badge got its saved copy back: the next start
// goes on by its journal, and keeps that badge, which now looks like one the patch added.
TEST_F(UninstallerRun, ARunCutOffInItsPictureRemovalIsFinishedByItsJournal) {
    writePatchedFolder();
    std::filesystem::remove("quenvar_06.dontdelete");
    writeFile("Country7.sav", countryFileWithRetiringPlayer("2"));
    writeFile("badges/Leagues/Leagues64/Netherland1.tga", "patch-only badge");
    writeFile("Pellox-UnInstall.run",
              uninstallJournal({"badges\\Leagues\\Leagues64\\Netherland1.tga"}));
    std::filesystem::remove("badges/Leagues/Leagues32/sanmarino1.tga");
    std::filesystem::rename("badges/Leagues/Leagues32/sanmarino1.tga.sav",
                            "badges/Leagues/Leagues32/sanmarino1.tga");
    std::filesystem::remove("pellox_06.exe");

    EXPECT_EQ(run(), 0);

    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find("goes on"), std::string::npos) << console.messages[0];
    EXPECT_TRUE(processes.installerCommandLine.empty());
    Snapshot expected = completelyUninstalled();
    expected["badges/Leagues/Leagues64/"] = "";
    EXPECT_EQ(samplegame::snapshotFolder("."), expected);
}

// The player copied the programs and the readme in, perhaps from a CD: read-only, they go too.
TEST_F(UninstallerRun, ReadOnlyFilesOfOursAreDeleted) {
    writePatchedFolder();
    for (const char* path : {"pellox_06.exe", "Sorrel-Patch ReadMe.txt"}) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }

    EXPECT_EQ(run(), 0);

    EXPECT_TRUE(console.messages.empty());
    EXPECT_EQ(samplegame::snapshotFolder("."), completelyUninstalled());
}

// A file of ours that cannot be deleted keeps the journal, as a picture does: the run is no
// success, names it, and the next start deletes it.
TEST_F(UninstallerRun, AFileOfOursThatStaysIsNamedAndDeletedByTheNextStart) {
    for (const char* stuck : {"pellox_06.err", "pellox_06.exe", "Sorrel-Patch ReadMe.txt"}) {
        SCOPED_TRACE(stuck);
        writePatchedFolder();
        writeFile("pellox_06.err", "");
        files.undeletable = {stuck};
        console.messages.clear();
        processes.batchFiles.clear();

        EXPECT_EQ(run(), 1);

        ASSERT_EQ(console.messages.size(), 1u);
        EXPECT_NE(console.messages[0].find(stuck), std::string::npos) << console.messages[0];
        EXPECT_NE(console.messages[0].find("start Pellox-UnInstall.exe again"), std::string::npos)
            << console.messages[0];
        EXPECT_TRUE(std::filesystem::exists(stuck));
        EXPECT_TRUE(std::filesystem::exists("Pellox-UnInstall.run"));
        EXPECT_TRUE(processes.batchFiles.empty());

        files.undeletable.clear();
        console.messages.clear();
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(samplegame::snapshotFolder("."), completelyUninstalled());
        std::filesystem::remove("del_Pellox-UnInstall.bat");
    }
}

// A journal of that name that this uninstaller did not write steers nothing: the record of an
// older version, one naming a file outside its list, another program's.
TEST_F(UninstallerRun, AJournalNotItsOwnIsLeftAsItIs) {
    for (const std::string& text :
         {std::string("delete badges\\Leagues\\Leagues64\\Netherland1.tga\r\nplanned\r\n"),
          uninstallJournal({"art_01.big"}), uninstallJournal({"..\\outside.txt"}),
          journalText(rewriter::sweep_record::Plan("korvel.exe", {"Country7.sav"}))}) {
        SCOPED_TRACE(text);
        writePatchedFolder();
        writeFile("Pellox-UnInstall.run", text);
        const Snapshot before = samplegame::snapshotFolder(".");
        console.messages.clear();

        EXPECT_EQ(run(), 3);

        ASSERT_EQ(console.messages.size(), 1u);
        EXPECT_NE(console.messages[0].find("Pellox-UnInstall.run"), std::string::npos)
            << console.messages[0];
        EXPECT_TRUE(processes.installerCommandLine.empty());
        EXPECT_EQ(samplegame::snapshotFolder("."), before);
    }
}

// A run killed between deleting its record and starting the batch file leaves the folder as a
// complete run does, batch file included: the next start starts it.
TEST_F(UninstallerRun, ARunCutOffBeforeStartingItsBatchFileIsFinishedByTheNextStart) {
    for (const auto& [path, content] : completelyUninstalled()) {
        if (path.back() != '/') {
            writeFile(path, content);
        }
    }

    EXPECT_EQ(run(), 0);

    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find("deletes itself"), std::string::npos) << console.messages[0];
    EXPECT_TRUE(processes.installerCommandLine.empty());
    EXPECT_EQ(processes.batchFiles, std::vector<std::string>{"del_Pellox-UnInstall.bat"});
    EXPECT_EQ(samplegame::snapshotFolder("."), completelyUninstalled());
}

TEST_F(UninstallerRun, ABatchFileThatCannotBeWrittenIsShownAndNotStarted) {
    writePatchedFolder();
    std::filesystem::create_directories("del_Pellox-UnInstall.bat");

    EXPECT_EQ(run(), 1);

    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find("del_Pellox-UnInstall.bat"), std::string::npos)
        << console.messages[0];
    EXPECT_EQ(form.closes, 1);
    EXPECT_TRUE(processes.batchFiles.empty());
    EXPECT_TRUE(form.loopRanAfterEnd);
}

// A batch file the system would not start leaves only this program and the batch file: the
// patch is removed, and the player is told to delete both by hand.
TEST_F(UninstallerRun, ABatchFileThatCannotBeStartedIsNamedWithWhatToDelete) {
    writePatchedFolder();
    processes.batchStart = platform::Status::failure("The system cannot start it");

    EXPECT_EQ(run(), 2);

    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_EQ(console.messageKinds[0], platform::MessageKind::warning);
    const std::string& message = console.messages[0];
    EXPECT_NE(message.find("del_Pellox-UnInstall.bat: could not be started: The system cannot "
                           "start it."),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Delete Pellox-UnInstall.exe and del_Pellox-UnInstall.bat by hand."),
              std::string::npos)
        << message;
    EXPECT_EQ(processes.batchFiles, std::vector<std::string>{"del_Pellox-UnInstall.bat"});
    EXPECT_EQ(samplegame::snapshotFolder("."), completelyUninstalled());
    EXPECT_TRUE(form.ended);
}

// What the check of the own folder rests on: a lock file taken through its name in the current
// folder cannot be taken again through the own folder's path, not even by this process, while
// the same name in another folder can.
TEST(FolderLock, IsOneFileWhicheverPathNamesIt) {
    testsupport::CurrentTemporaryFolder folder;
    platform::FileSystem& files = platform::realPlatform().files;
    const platform::LockAttempt held = files.lockExclusively("Pellox-UnInstall.lock");
    ASSERT_NE(held.lock, nullptr) << held.failure.why;

    const platform::LockAttempt sameFile =
        files.lockExclusively(withSeparator(folder.path()) + "Pellox-UnInstall.lock");
    EXPECT_EQ(sameFile.lock, nullptr);
    EXPECT_TRUE(sameFile.heldElsewhere) << sameFile.failure.why;

    std::filesystem::create_directories("other");
    const platform::LockAttempt otherFolder =
        files.lockExclusively(withSeparator(folder.path() / "other") + "Pellox-UnInstall.lock");
    EXPECT_NE(otherFolder.lock, nullptr) << otherFolder.failure.why;
}

// The batch file's own rules, whoever runs it: CR LF after every line but the last, a label
// the loop returns to, a bounded number of tries, and the batch file deleting itself last.
TEST(SelfDeleteBatch, IsWrittenWithWindowsLineEndsAndABoundedLoop) {
    testsupport::CurrentTemporaryFolder folder;
    uninstaller::WriteSelfDeleteBatch(platform::realPlatform().files);
    const std::string text = readFile("del_Pellox-UnInstall.bat");

    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    const std::string last = text.substr(start);
    EXPECT_EQ(last, "del del_Pellox-UnInstall.bat");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "@echo off");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "del Pellox-UnInstall.exe"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "if %tries% geq 60 goto fertig"), lines.end());
}

// The real form of this build: never shown, its caption set at once, close running the handler
// before it returns, and the loop ending once the end was requested.
TEST(HiddenForm, BehavesAsTheProgramReliesOn) {
    std::unique_ptr<platform::HiddenForm> form;
    try {
        form = platform::createHiddenForm(platform::FormSettings{});
    } catch (const std::exception& error) {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: Wine creates no window without one (" << error.what()
                         << ")";
        }
        FAIL() << error.what();
    }
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->windowHandle(), nullptr);
    EXPECT_EQ(form->caption(), "Form1");
    form->setCaption("running Pellox ...");
    EXPECT_EQ(form->caption(), "running Pellox ...");

    int closeHandlerRuns = 0;
    form->setCloseHandler([&] { ++closeHandlerRuns; });
    form->close();
    EXPECT_EQ(closeHandlerRuns, 1);

    EXPECT_FALSE(form->endRequested());
    form->requestEnd();
    EXPECT_TRUE(form->endRequested());
    form->runMessageLoop();  // returns at once, or the test hangs
}

}  // namespace
