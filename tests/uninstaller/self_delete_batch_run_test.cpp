#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/platform.h"
#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"
#include "uninstaller/self_delete_batch.h"

namespace {

// A read-only uninstaller file can never be deleted. The batch file must give up after about a
// minute and delete itself rather than keep a hidden interpreter running for ever. Runs the
// batch file for real, through this build's command interpreter, so it takes that minute.
TEST(SelfDeleteBatchRun, GivesUpOnAFileThatCannotBeDeletedAndRemovesItself) {
    testsupport::CurrentTemporaryFolder folder;
    testsupport::writeFile("Pellox-UnInstall.exe", "uninstaller");
    std::filesystem::permissions("Pellox-UnInstall.exe", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    uninstaller::WriteSelfDeleteBatch(platform::realPlatform().files);

    const auto started = std::chrono::steady_clock::now();
    const platform::Status batchStarted = platform::realPlatform().processes.startBatchFileDetached(
        "del_Pellox-UnInstall.bat", nullptr);
    ASSERT_TRUE(batchStarted.ok) << batchStarted.why;
    const auto limit = started + std::chrono::seconds(240);
    while (std::filesystem::exists("del_Pellox-UnInstall.bat") &&
           std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
            .count();

    EXPECT_FALSE(std::filesystem::exists("del_Pellox-UnInstall.bat"))
        << "still retrying after " << seconds << " s";
    EXPECT_TRUE(std::filesystem::exists("Pellox-UnInstall.exe"));
    // It did retry for a while: about one try a second, 60 tries.
    EXPECT_GE(seconds, 45);
}

}  // namespace
