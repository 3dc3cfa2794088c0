#include <gtest/gtest.h>

#include <filesystem>

#include "uninstaller_e2e_folder.h"

namespace {

// On this build the message box is a line on standard error; the Windows build checks the real
// box with a probe program.
TEST(UninstallerWithoutInstaller, ShowsTheMessageOnlyAndChangesNothing) {
    for (bool installerIsFolder : {false, true}) {
        SCOPED_TRACE(installerIsFolder ? "pellox_06.exe is a folder" : "no pellox_06.exe");
        uninstaller_e2e::PatchedGameFolder folder("no installer", false);
        if (installerIsFolder) {
            std::filesystem::create_directory(folder.path() / "pellox_06.exe");
        }
        const auto before = folder.snapshot();

        const platform::ChildResult result = folder.run("Pellox-UnInstall.exe");

        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.standardError, "FATAL ERROR: missing file \"pellox_06.exe\"\r\n");
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(folder.snapshot(), before);
    }
}

}  // namespace
