// The real uninstaller where a player may start it wrongly or cut the installer short: it acts
// only on a patched game in its own folder, one run at a time, and goes on only when the folder
// shows the installer's complete uninstall.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "samplegame/sample_game.h"
#include "uninstaller_e2e_folder.h"

namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;
using uninstaller_e2e::PatchedGameFolder;

uninstaller_e2e::UninstallerEnd runUninstallerIn(const PatchedGameFolder& folder,
                                                 bool expectMessage) {
    return uninstaller_e2e::runUninstaller(folder.path() / "Pellox-UnInstall.exe", folder.path(),
                                           folder.emptyInput(), expectMessage);
}

// A game as the installer left it, and the folder before the install; made once for all the
// checks that start from a patched game, each of which works on a copy (an install under Wine
// takes most of a minute).
struct InstalledGame {
    PatchedGameFolder folder{"installed", true};
    Snapshot beforeInstall = folder.snapshot();
};

const InstalledGame& installedGame() {
    static const std::unique_ptr<InstalledGame> game = [] {
        auto made = std::make_unique<InstalledGame>();
        const platform::ChildResult run = made->folder.run("pellox_06.exe");
        EXPECT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, 0) << run.standardOutput << run.standardError;
        EXPECT_TRUE(made->folder.exists("quenvar_06.dontdelete"));
        return made;
    }();
    return *game;
}

// The uninstaller's complete run ends with its batch file deleting it and itself.
void expectUninstalled(const PatchedGameFolder& folder, const Snapshot& beforeInstall) {
    EXPECT_TRUE(folder.waitUntilGone("Pellox-UnInstall.exe", 20));
    EXPECT_TRUE(folder.waitUntilGone("del_Pellox-UnInstall.bat", 20));
    const Snapshot expected = uninstaller_e2e::expectedAfterUninstall(beforeInstall);
    const Snapshot after = folder.snapshot();
    EXPECT_TRUE(after == expected) << samplegame::describeDifferences(expected, after);
}

bool waitFor(const fs::path& path, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

TEST(UninstallerChecks, OnAGameThatIsNotPatchedItRemovesNothing) {
    PatchedGameFolder folder("not patched", true);
    const Snapshot before = folder.snapshot();

    const uninstaller_e2e::UninstallerEnd end = runUninstallerIn(folder, true);

    ASSERT_TRUE(end.run.started);
    EXPECT_EQ(end.run.exitCode, 3);
    EXPECT_NE(end.message.find("not installed"), std::string::npos) << end.message;
    EXPECT_EQ(folder.snapshot(), before);
}

// A shortcut to the uninstaller of one game folder, started in another: neither is touched.
TEST(UninstallerChecks, StartedFromAnotherFolderItRemovesNothing) {
    PatchedGameFolder own("own folder", true);
    PatchedGameFolder current("current folder", true);
    for (const PatchedGameFolder* folder : {&own, &current}) {
        std::ofstream(folder->path() / "quenvar_06.dontdelete", std::ios::binary);
    }
    const Snapshot ownBefore = own.snapshot();
    const Snapshot currentBefore = current.snapshot();

    const uninstaller_e2e::UninstallerEnd end = uninstaller_e2e::runUninstaller(
        own.path() / "Pellox-UnInstall.exe", current.path(), current.emptyInput(), true);

    ASSERT_TRUE(end.run.started);
    EXPECT_EQ(end.run.exitCode, 3);
    EXPECT_NE(end.message.find("another folder"), std::string::npos) << end.message;
    EXPECT_EQ(own.snapshot(), ownBefore);
    EXPECT_EQ(current.snapshot(), currentBefore);
}

// A second start while the first waits for the installer is refused and changes nothing; the
// first then completes.
TEST(UninstallerChecks, ASecondStartIsRefusedWhileTheFirstRuns) {
    PatchedGameFolder folder("twice", installedGame().folder);
    ASSERT_TRUE(folder.exists("quenvar_06.dontdelete")) << "the shared install failed";
    const Snapshot& beforeInstall = installedGame().beforeInstall;
    const fs::path started = folder.besideFolder(".started");
    const fs::path release = folder.besideFolder(".release");
    folder.useInstallerStandIn({"started=" + started.string(), "release=" + release.string()});

    uninstaller_e2e::UninstallerEnd first;
    std::thread firstRun([&] { first = runUninstallerIn(folder, false); });
    const bool firstStarted = waitFor(started, 120);
    const Snapshot whileFirstRuns = folder.snapshot();
    const uninstaller_e2e::UninstallerEnd second = runUninstallerIn(folder, true);
    const Snapshot afterSecond = folder.snapshot();
    std::ofstream(release, std::ios::binary);
    firstRun.join();
    fs::remove(started);
    fs::remove(release);

    ASSERT_TRUE(firstStarted) << "the first start never reached the installer";
    ASSERT_TRUE(second.run.started);
    EXPECT_EQ(second.run.exitCode, 3);
    EXPECT_NE(second.message.find("already running"), std::string::npos) << second.message;
    EXPECT_EQ(afterSecond, whileFirstRuns);
    ASSERT_TRUE(first.run.started);
    EXPECT_EQ(first.run.exitCode, 0) << first.message;
    EXPECT_EQ(first.message, "");
    expectUninstalled(folder, beforeInstall);
}

// The installer refuses: its console window has closed by the time the uninstaller's box shows,
// so the box repeats what it said there.
struct InstallerRefusal {
    const char* name;
    const char* leftOver;   // a file a cut-off run of an older version left, or none
    bool anotherRunGoesOn;  // a run of pellox_06.exe started by hand holds the folder's lock
    std::vector<std::string> said;  // in the box, besides what every refusal brings
};

const InstallerRefusal kInstallerRefusals[] = {
    {"ABackupLeftByACutOffRun",
     "art_02.bak",
     false,
     {"art_02.bak: is left over from an earlier run", "it may hold the only copy of art_02.big.",
      "Fix the cause named above, then start Pellox-UnInstall.exe again."}},
    {"AnotherRunGoesOn",
     nullptr,
     true,
     {"Another run of pellox_06.exe is going on in this folder. Nothing was changed; wait until "
      "its window has closed."}},
};

void PrintTo(const InstallerRefusal& c, std::ostream* os) {
    *os << c.name;
}

class InstallerRefuses : public testing::TestWithParam<InstallerRefusal> {};

TEST_P(InstallerRefuses, ItsReasonIsRepeatedInTheBox) {
    const InstallerRefusal& c = GetParam();
    PatchedGameFolder folder("installer refuses", installedGame().folder);
    ASSERT_TRUE(folder.exists("quenvar_06.dontdelete")) << "the shared install failed";
    if (c.leftOver != nullptr) {
        std::ofstream(folder.path() / c.leftOver, std::ios::binary) << "left by a cut-off run";
    }
    folder.useInstallerStandIn({});
    const Snapshot before = folder.snapshot();
    std::unique_ptr<platform::FileLock> otherRun;
    if (c.anotherRunGoesOn) {
        otherRun = platform::realPlatform()
                       .files.lockExclusively((folder.path() / "pellox_06.lock").string())
                       .lock;
        ASSERT_NE(otherRun, nullptr);
    }

    const uninstaller_e2e::UninstallerEnd end = runUninstallerIn(folder, true);
    otherRun.reset();

    ASSERT_TRUE(end.run.started);
    EXPECT_EQ(end.run.exitCode, 1);
    std::vector<std::string> said = c.said;
    said.push_back("pellox_06.exe refused to remove the patch.");
    said.push_back("The patch is still installed; nothing was changed.");
    for (const std::string& text : said) {
        EXPECT_NE(end.message.find(text), std::string::npos) << end.message;
    }
    // Nothing removed, and the note gone again.
    EXPECT_EQ(folder.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallerRefuses, testing::ValuesIn(kInstallerRefusals),
                         [](const auto& each) { return std::string(each.param.name); });

struct ClosedConsoleCase {
    const char* name;
    std::vector<std::string> standIn;
    bool uninstallDone;
};

// What Windows gives a program whose console window was closed: STATUS_CONTROL_C_EXIT.
const ClosedConsoleCase kClosedConsoleCases[] = {
    {"AtThePauseAfterACompleteUninstall", {"exit=3221225786"}, true},
    {"BeforeTheInstallerChangedAnything", {"skip=1", "exit=3221225786"}, false},
};

class ClosedInstallerConsole : public testing::TestWithParam<ClosedConsoleCase> {};

// The installer's exit code tells of a failure either way; the folder tells what happened.
TEST_P(ClosedInstallerConsole, TheFolderDecides) {
    PatchedGameFolder folder("closed console", installedGame().folder);
    ASSERT_TRUE(folder.exists("quenvar_06.dontdelete")) << "the shared install failed";
    const Snapshot& beforeInstall = installedGame().beforeInstall;
    folder.useInstallerStandIn(GetParam().standIn);
    const Snapshot beforeUninstall = folder.snapshot();

    const uninstaller_e2e::UninstallerEnd end = runUninstallerIn(folder, !GetParam().uninstallDone);

    ASSERT_TRUE(end.run.started);
    if (GetParam().uninstallDone) {
        EXPECT_EQ(end.run.exitCode, 0) << end.message;
        EXPECT_EQ(end.message, "");
        expectUninstalled(folder, beforeInstall);
        return;
    }
    EXPECT_EQ(end.run.exitCode, 1);
    EXPECT_NE(end.message.find("ended before"), std::string::npos) << end.message;
    EXPECT_NE(end.message.find("The patch is still installed."), std::string::npos) << end.message;
    EXPECT_NE(end.message.find("Start Pellox-UnInstall.exe again"), std::string::npos)
        << end.message;
    EXPECT_EQ(folder.snapshot(), beforeUninstall);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosedInstallerConsole, testing::ValuesIn(kClosedConsoleCases),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
