/*
 * Starts the uninstaller in a game folder without pellox_06.exe while a second thread runs the
 * window probe, then checks the text of the box, both exit codes and that the folder is unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "testing/child_process.h"
#include "uninstaller_e2e_folder.h"

namespace {

platform::ChildResult runProbe(const std::string& mode, int seconds) {
    const std::string probe =
        (uninstaller_e2e::buildOutputFolder() / "uninstaller_window_probe.exe").string();
    return platform::runProgramCapturing(probe, {mode, std::to_string(seconds)},
                                         uninstaller_e2e::buildOutputFolder().string(), "");
}

// The real message box, found and confirmed from outside by the probe while the uninstaller
// waits in it.
TEST(UninstallerMessageBox, ShowsTheExactTextAndAfterOkEndsWithoutChangingAnything) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: without one Wine returns from a message box at once";
    }
    uninstaller_e2e::PatchedGameFolder folder("message box", false);
    const auto before = folder.snapshot();

    platform::ChildResult probe;
    // Started first, because the uninstaller's run below cannot end until the probe has pressed
    // OK.
    std::thread prober([&] { probe = runProbe("dialog", 60); });
    const platform::ChildResult uninstall = folder.run("Pellox-UnInstall.exe");
    // The thread writes into probe, so it must have ended before the result is read.
    prober.join();

    ASSERT_TRUE(probe.started);
    EXPECT_EQ(probe.exitCode, 0) << probe.standardOutput;
    // "visible=0" means that the uninstaller showed no window besides the box.
    EXPECT_EQ(probe.standardOutput,
              "text=FATAL ERROR: missing file \"pellox_06.exe\"\r\nvisible=0\r\n");
    ASSERT_TRUE(uninstall.started);
    EXPECT_EQ(uninstall.exitCode, 0);
    EXPECT_EQ(folder.snapshot(), before);
}

}  // namespace
