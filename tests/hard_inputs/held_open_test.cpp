// A game file held open by another program, as the game itself or a virus scanner may hold it:
// Windows then refuses to move, rename or read it. Held for a moment, it is waited for and the run
// completes; held for longer than the wait, the run must name the file, say that another program
// holds it, and lose nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hard_input_game.h"
#include "samplegame/sample_game.h"
#include "texts/catalogue.h"

namespace hardinputs {
namespace {

// Opens the file for as long as it lives, sharing nothing unless told: a virus scanner lets
// others read the file it looks at, but not delete it.
class HeldOpen {
  public:
    explicit HeldOpen(const std::string& path, DWORD sharing = 0)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() { release(); }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void release() {
        if (held()) {
            CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }

  private:
    HANDLE handle_;
};

struct HeldCase {
    const char* file;                   // relative to the game folder
    bool korvel;                        // which program runs: the tool, or the installer
    std::vector<std::string> mentions;  // on standard error
};
void PrintTo(const HeldCase& c, std::ostream* out) {
    *out << c.file;
}

class HeldOpenFile : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldOpenFile, IsNamedAndNothingIsLost) {
    const HardInputGame game;
    const Snapshot before = game.snapshot();
    HeldOpen holder(game.path(GetParam().file));
    ASSERT_TRUE(holder.held());

    expectClearResult(GetParam().korvel ? game.korvel() : game.install(), 1, GetParam().mentions);
    holder.release();
    if (GetParam().korvel) {
        // All or nothing: no file changed; once the file is free, one more run is a clean one.
        EXPECT_EQ(samplegame::describeDifferences(before, game.snapshot()), "");
        expectClearResult(game.korvel(), 0, {});
        EXPECT_EQ(
            samplegame::describeDifferences(afterCleanRun(&HardInputGame::korvel), game.snapshot()),
            "");
    } else {
        expectNothingLost(before, installedForms(), game.snapshot());
    }
}

// What the player reads once the platform layer has waited in vain for a file: the catalogue's
// sentence with the layer's bound, in the language the tests run the programs in.
const std::string kStillHeld = texts::say(texts::Text::heldByAnotherProgram, {{"seconds", "5"}});

INSTANTIATE_TEST_SUITE_P(
    HardInputs, HeldOpenFile,
    ::testing::Values(
        HeldCase{"art_01.big", false, {"art_01.big", kStillHeld}},
        HeldCase{"database/country34.sav", false, {"database\\country34.sav", kStillHeld}},
        HeldCase{"database/country5.sav", true, {"country5.sav", kStillHeld, "Close the game"}}),
    [](const auto& test) { return testName(test.param.file); });

// The uninstall deletes the marker through the command interpreter before anything else, and
// waits for it first. Held past the wait by a program that lets others read it, the marker is
// named with its holder, and the run changes nothing.
TEST(HeldMarker, IsNamedAndTheUninstallChangesNothing) {
    const HardInputGame game;
    game.write("quenvar_06.dontdelete", "");
    const Snapshot before = game.snapshot();
    HeldOpen holder(game.path("quenvar_06.dontdelete"), FILE_SHARE_READ);
    ASSERT_TRUE(holder.held());

    expectClearResult(game.uninstall(), 1,
                      {"quenvar_06.dontdelete: cannot be deleted", kStillHeld, "Close the game",
                       "start Pellox-UnInstall.exe again", "as it was before this run"});
    holder.release();
    EXPECT_EQ(samplegame::describeDifferences(before, game.snapshot()), "");
}

// Our holder program, started beside the test: it holds the files for `milliseconds`, from
// before the run starts, as a virus scanner looks at files for a moment.
class MomentaryHolder {
  public:
    MomentaryHolder(const std::vector<std::string>& files, int milliseconds) {
        std::string line = "\"" + testsupport::programPath("file_holder.exe") + "\" " +
                           std::to_string(milliseconds);
        for (const std::string& file : files) {
            line += " \"" + file + "\"";
        }
        std::wstring wide(line.begin(), line.end());  // the test folders' paths are ASCII
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &process)) {
            CloseHandle(process.hThread);
            process_ = process.hProcess;
        }
    }
    ~MomentaryHolder() {
        if (process_ != nullptr) {
            WaitForSingleObject(process_, INFINITE);
            CloseHandle(process_);
        }
    }
    MomentaryHolder(const MomentaryHolder&) = delete;
    MomentaryHolder& operator=(const MomentaryHolder&) = delete;

    // True once the holder has all the files, or has already held and let them go (on a machine
    // so busy that the moment passed before this looked).
    bool waitUntilHeld(const std::vector<std::string>& files) const {
        for (int look = 0; look < 6000 && process_ != nullptr; ++look) {
            if (std::all_of(files.begin(), files.end(), isHeld)) {
                return true;
            }
            if (ended()) {
                return endedWith() == 0;
            }
            Sleep(10);
        }
        return false;
    }
    // Its exit code once it has ended.
    DWORD waitForEnd() const {
        WaitForSingleObject(process_, INFINITE);
        return endedWith();
    }

  private:
    static bool isHeld(const std::string& file) {
        HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            return false;
        }
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    bool ended() const { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }
    DWORD endedWith() const {
        DWORD code = 1;
        GetExitCodeProcess(process_, &code);
        return code;
    }

    HANDLE process_ = nullptr;
};

struct MomentCase {
    const char* name;
    std::vector<std::string> files;  // relative to the game folder
    bool korvel;
};
void PrintTo(const MomentCase& c, std::ostream* out) {
    *out << c.name;
}

class HeldForAMoment : public ::testing::TestWithParam<MomentCase> {};

// Held for a second and a half, well within the wait: the run completes as if nothing had been
// held, and the command interpreter has not complained about a file in use.
TEST_P(HeldForAMoment, IsWaitedForAndTheRunCompletes) {
    const HardInputGame game;
    std::vector<std::string> paths;
    for (const std::string& file : GetParam().files) {
        paths.push_back(game.path(file));
    }
    MomentaryHolder holder(paths, 1500);
    ASSERT_TRUE(holder.waitUntilHeld(paths))
        << "the holder did not take the files; it ended with " << holder.waitForEnd();

    const platform::ChildResult run = GetParam().korvel ? game.korvel() : game.install();
    expectClearResult(run, 0, {});
    const std::string shown = run.standardOutput + run.standardError;
    for (const char* complaint : {"Sharing violation", "being used by another process"}) {
        EXPECT_EQ(shown.find(complaint), std::string::npos) << shown;
    }
    EXPECT_EQ(holder.waitForEnd(), 0u);
    const Snapshot expected =
        GetParam().korvel ? afterCleanRun(&HardInputGame::korvel) : cleanlyInstalled();
    EXPECT_EQ(samplegame::describeDifferences(expected, game.snapshot()), "");
}

INSTANTIATE_TEST_SUITE_P(
    HardInputs, HeldForAMoment,
    ::testing::Values(
        // Renamed by the installer itself, and moved by the command interpreter.
        MomentCase{"install", {"art_01.big", "database/country41.sav"}, false},
        MomentCase{"korvel", {"database/country5.sav"}, true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hardinputs
