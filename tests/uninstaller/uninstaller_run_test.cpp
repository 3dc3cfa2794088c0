#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/hidden_form.h"
#include "platform/platform.h"
#include "temp_game_folder.h"
#include "uninstaller/application.h"
#include "uninstaller/self_delete_batch.h"
#include "uninstaller/unit1.h"

namespace {

using uninstaller_test::readFile;
using uninstaller_test::snapshotCurrentFolder;
using uninstaller_test::writeFile;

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

// Stands in for the installer's process: records the start and looks at the folder at that
// moment, which is what the installer would see.
class RecordingProcesses : public platform::Processes {
  public:
    int runCommand(const std::string&) override {
        ADD_FAILURE() << "the uninstaller runs no shell command";
        return -1;
    }
    platform::Status runInNewConsoleAndWait(const std::string& commandLine,
                                            const std::string& workingFolder) override {
        installerCommandLine = commandLine;
        installerWorkingFolder = workingFolder;
        folderWhileInstallerRan = snapshotCurrentFolder();
        captionWhileInstallerRan = form->caption();
        return installerStarts ? platform::Status::success()
                               : platform::Status::failure("cannot start");
    }
    void startBatchFileDetached(const std::string& batchFile, void* ownerWindow) override {
        batchFiles.push_back(batchFile);
        batchOwner = ownerWindow;
        batchContentAtStart = readFile(batchFile);
    }
    std::string ownExecutableFolder() override { return "C:\\My Games\\Zorvan 06\\"; }

    const platform::HiddenForm* form = nullptr;
    bool installerStarts = true;
    std::string installerCommandLine;
    std::string installerWorkingFolder;
    std::map<std::string, std::string> folderWhileInstallerRan;
    std::string captionWhileInstallerRan;
    std::vector<std::string> batchFiles;
    void* batchOwner = nullptr;
    std::string batchContentAtStart;
};

class RecordingConsole : public platform::Console {
  public:
    void write(std::string_view) override { ADD_FAILURE() << "the uninstaller has no console"; }
    void writeError(std::string_view) override {
        ADD_FAILURE() << "the uninstaller has no console";
    }
    bool readLine(std::string&) override { return false; }
    void showMessage(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> messages;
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

class UninstallerRun : public testing::Test {
  protected:
    UninstallerRun() { processes.form = &form; }

    int run() { return uninstaller::runUninstallerApplication(system, form); }

    uninstaller_test::TempGameFolder folder;
    RecordingForm form;
    RecordingProcesses processes;
    RecordingConsole console;
    platform::Platform system{platform::realPlatform().files, processes, console};
};

TEST_F(UninstallerRun, RemovesThePatchInOrderAndStartsTheBatchFile) {
    writeFile("pellox_06.exe", "installer");
    writeFile("Sorrel-Patch ReadMe.txt", "readme");
    writeFile("Pellox-UnInstall.exe", "uninstaller");
    writeFile("Country7.sav", countryFileWithRetiringPlayer("3"));
    writeFile("badges/Leagues/Leagues32/sanmarino1.tga", "patch badge");
    writeFile("badges/Leagues/Leagues32/sanmarino1.tga.sav", "game badge");

    EXPECT_EQ(run(), 0);

    EXPECT_EQ(form.captions, (std::vector<std::string>{"searching files ...", "running Pellox ...",
                                                       "deleteing art-files ...", "ciao"}));
    // The installer beside the uninstaller's own file, quoted for the blanks, in that folder.
    EXPECT_EQ(processes.installerCommandLine,
              "\"C:\\My Games\\Zorvan 06\\pellox_06.exe\" /uninstall");
    EXPECT_EQ(processes.installerWorkingFolder, "C:\\My Games\\Zorvan 06\\");
    // The sweep had finished and nothing was deleted yet when the installer ran.
    EXPECT_EQ(processes.captionWhileInstallerRan, "running Pellox ...");
    EXPECT_EQ(processes.folderWhileInstallerRan.at("Country7.sav"),
              countryFileWithRetiringPlayer("2"));
    EXPECT_EQ(processes.folderWhileInstallerRan.count("pellox_06.exe"), 1u);
    EXPECT_EQ(
        processes.folderWhileInstallerRan.count("badges/Leagues/Leagues32/sanmarino1.tga.sav"), 1u);

    EXPECT_EQ(form.closes, 1);
    EXPECT_EQ(processes.batchFiles, std::vector<std::string>{"del_Pellox-UnInstall.bat"});
    EXPECT_EQ(processes.batchOwner, form.windowHandle());
    EXPECT_EQ(processes.batchContentAtStart, std::string(uninstaller::selfDeleteBatchText()));
    EXPECT_TRUE(form.ended);
    EXPECT_TRUE(form.loopRanAfterEnd);
    EXPECT_TRUE(console.messages.empty());

    EXPECT_EQ(snapshotCurrentFolder(),
              (std::map<std::string, std::string>{
                  {"Pellox-UnInstall.exe", "uninstaller"},
                  {"Country7.sav", countryFileWithRetiringPlayer("2")},
                  {"del_Pellox-UnInstall.bat", std::string(uninstaller::selfDeleteBatchText())},
                  {"badges/", ""},
                  {"badges/Leagues/", ""},
                  {"badges/Leagues/Leagues32/", ""},
                  {"badges/Leagues/Leagues32/sanmarino1.tga", "game badge"}}));
}

TEST_F(UninstallerRun, WithoutTheInstallerOnlyTheMessageShowsAndNothingChanges) {
    for (bool installerIsFolder : {false, true}) {
        SCOPED_TRACE(installerIsFolder ? "pellox_06.exe is a folder" : "no pellox_06.exe");
        uninstaller_test::TempGameFolder emptyFolder;
        RecordingForm freshForm;
        RecordingProcesses freshProcesses;
        RecordingConsole freshConsole;
        platform::Platform freshSystem{platform::realPlatform().files, freshProcesses,
                                       freshConsole};
        if (installerIsFolder) {
            uninstaller_test::makeFolder("pellox_06.exe");
        }
        writeFile("Pellox-UnInstall.exe", "uninstaller");
        writeFile("Sorrel-Patch ReadMe.txt", "readme");
        writeFile("Country34.sav", countryFileWithRetiringPlayer("3"));
        const auto before = snapshotCurrentFolder();

        EXPECT_EQ(uninstaller::runUninstallerApplication(freshSystem, freshForm), 0);

        EXPECT_EQ(freshConsole.messages,
                  std::vector<std::string>{"FATAL ERROR: missing file \"pellox_06.exe\""});
        EXPECT_TRUE(freshForm.captions.empty());
        EXPECT_EQ(freshForm.closes, 0);
        EXPECT_TRUE(freshProcesses.installerCommandLine.empty());
        EXPECT_TRUE(freshProcesses.batchFiles.empty());
        EXPECT_TRUE(freshForm.loopRanAfterEnd);
        EXPECT_EQ(snapshotCurrentFolder(), before);
    }
}

// Going on would delete the installer while the game files are still exchanged, leaving a
// patch nobody can remove: the run stops with a message and removes nothing.
TEST_F(UninstallerRun, AnInstallerThatCannotStartOrFailsStopsTheRunAndRemovesNothing) {
    processes.installerStarts = false;
    writeFile("pellox_06.exe", "installer");
    writeFile("Sorrel-Patch ReadMe.txt", "readme");
    writeFile("art/items/countryFlags/flags28x14/Netherlands.tpi", "flag");
    const auto before = snapshotCurrentFolder();

    EXPECT_EQ(run(), 1);

    EXPECT_FALSE(processes.installerCommandLine.empty());
    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find("pellox_06.exe"), std::string::npos) << console.messages[0];
    EXPECT_EQ(form.captions.back(), "running Pellox ...");
    EXPECT_TRUE(processes.batchFiles.empty());
    EXPECT_TRUE(form.loopRanAfterEnd);
    EXPECT_EQ(snapshotCurrentFolder(), before);
}

TEST_F(UninstallerRun, ASweepErrorIsShownAndEndsTheRunBeforeAnythingElse) {
    writeFile("pellox_06.exe", "installer");
    writeFile("Sorrel-Patch ReadMe.txt", "readme");
    writeFile("art/items/countryFlags/flags28x14/Netherlands.tpi", "flag");
    // Matches the sweep's pattern but cannot be opened as a file.
    uninstaller_test::makeFolder("Country9.sav");
    const auto before = snapshotCurrentFolder();

    EXPECT_EQ(run(), 1);

    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find("Country9.sav"), std::string::npos) << console.messages[0];
    EXPECT_EQ(form.captions, std::vector<std::string>{"searching files ..."});
    EXPECT_TRUE(processes.installerCommandLine.empty());
    EXPECT_TRUE(processes.batchFiles.empty());
    EXPECT_EQ(form.closes, 0);
    EXPECT_TRUE(form.loopRanAfterEnd);
    EXPECT_EQ(snapshotCurrentFolder(), before);
}

TEST_F(UninstallerRun, ABatchFileThatCannotBeWrittenIsShownAndNotStarted) {
    writeFile("pellox_06.exe", "installer");
    uninstaller_test::makeFolder("del_Pellox-UnInstall.bat");

    EXPECT_EQ(run(), 1);

    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_NE(console.messages[0].find("del_Pellox-UnInstall.bat"), std::string::npos)
        << console.messages[0];
    EXPECT_EQ(form.closes, 1);
    EXPECT_TRUE(processes.batchFiles.empty());
    EXPECT_TRUE(form.loopRanAfterEnd);
}

// The batch file's own rules, whoever runs it: CR LF after every line but the last, a label
// the loop returns to, a bounded number of tries, and the batch file deleting itself last.
TEST(SelfDeleteBatch, IsWrittenWithWindowsLineEndsAndABoundedLoop) {
    uninstaller_test::TempGameFolder folder;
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
