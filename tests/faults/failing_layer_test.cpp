// The failing layer itself: the checks of every sweep are only as good as its modes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "fault_run.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace faults {
namespace {

bool writeWhole(platform::FileSystem& files, const std::string& path, const std::string& text,
                bool sync) {
    auto file = files.openForWriting(path, nullptr);
    return file != nullptr && file->write(text.data(), text.size()) &&
           (!sync || file->syncToDisk()) && file->close();
}

TEST(FailingLayer, PersistFailsEveryCallOfTheKindFromTheChosenOneOn) {
    testsupport::TemporaryFolder folder;
    const RunOutcome outcome = runWithFault(
        folder.path(), {CallKind::write, 2, FaultMode::persist}, [](platform::Platform& system) {
            int written = 0;
            for (const char* name : {"a", "b", "c", "d"}) {
                written += writeWhole(system.files, name, "x", false) ? 1 : 0;
            }
            return written;
        });
    EXPECT_TRUE(outcome.faultFired);
    EXPECT_EQ(outcome.exitStatus, 1);  // only the first write went through
}

// Fail: only the chosen call fails; the calls of its kind after it go through again.
TEST(FailingLayer, FailFailsOnlyTheChosenCall) {
    testsupport::TemporaryFolder folder;
    const RunOutcome outcome = runWithFault(
        folder.path(), {CallKind::write, 2, FaultMode::fail}, [](platform::Platform& system) {
            int written = 0;
            for (const char* name : {"a", "b", "c", "d"}) {
                written += writeWhole(system.files, name, "x", false) ? 1 : 0;
            }
            return written;
        });
    EXPECT_TRUE(outcome.faultFired);
    EXPECT_FALSE(outcome.crashed);
    EXPECT_EQ(outcome.exitStatus, 3);
    EXPECT_EQ(testsupport::readFile(folder.file("b")), "");
    EXPECT_EQ(testsupport::readFile(folder.file("c")), "x");
}

// A failed look says so; a failed listing or size sees nothing at all.
TEST(FailingLayer, FailedLooksAtTheFolderAreTold) {
    testsupport::TemporaryFolder folder;
    testsupport::writeFile(folder.file("there"), "x");
    const struct {
        CallKind kind;
        int seen;  // what the run below then sees, one bit a look
    } cases[] = {{CallKind::look, 12}, {CallKind::listDirectory, 11}, {CallKind::fileSize, 7}};
    for (const auto& c : cases) {
        const RunOutcome outcome = runWithFault(
            folder.path(), {c.kind, 1, FaultMode::fail}, [](platform::Platform& system) {
                const platform::Look look = system.files.lookAt("there");
                int seen = look.status ? 1 : 0;
                seen += look.entry == platform::Entry::file ? 2 : 0;
                seen += system.files.listDirectory("*") != nullptr ? 4 : 0;
                seen += system.files.fileSize("there").has_value() ? 8 : 0;
                return seen;
            });
        EXPECT_TRUE(outcome.faultFired) << callKindName(c.kind);
        EXPECT_EQ(outcome.exitStatus, c.seen) << callKindName(c.kind);
    }
}

// Crash: the process ends at the chosen call, what it wrote stays, and the crash is proven by the
// agreed status and the fault having fired. An early end of any other kind is no crash.
TEST(FailingLayer, CrashEndsTheRunThereAndIsTold) {
    testsupport::TemporaryFolder folder;
    const RunOutcome outcome = runWithFault(
        folder.path(), {CallKind::deleteFile, 1, FaultMode::crash}, [](platform::Platform& system) {
            writeWhole(system.files, "kept", "written, never flushed", false);
            (void)system.files.deleteFile("kept");  // the crash
            return 0;
        });
    EXPECT_TRUE(outcome.crashed);
    EXPECT_TRUE(outcome.faultFired);
    EXPECT_EQ(outcome.exitStatus, kCrashExitStatus);
    EXPECT_EQ(testsupport::readFile(folder.file("kept")), "written, never flushed");

    const RunOutcome ownEnd =
        runWithFault(folder.path(), {CallKind::deleteFile, 1, FaultMode::crash},
                     [](platform::Platform&) -> int { _exit(kCrashExitStatus); });
    EXPECT_FALSE(ownEnd.crashed);
    EXPECT_FALSE(ownEnd.faultFired);
    EXPECT_EQ(ownEnd.exitStatus, -1);
}

// A power cut: what was flushed stays, under the name it was moved to; what came after the flush,
// a file never flushed, and a flushed file written anew but not flushed again, keep nothing.
TEST(FailingLayer, CrashForgettingUnsyncedKeepsOnlyFlushedBytes) {
    testsupport::TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("database"));
    const RunOutcome outcome =
        runWithFault(folder.path(), {CallKind::createFolder, 1, FaultMode::crashForgettingUnsynced},
                     [](platform::Platform& system) {
                         auto file = system.files.openForWriting("database\\kept.sav", nullptr);
                         if (file == nullptr || !file->write("flushed", 7) || !file->syncToDisk() ||
                             !file->write(" lost", 5) || !file->close()) {
                             return 2;
                         }
                         if (!system.files.renameFile("database/kept.sav", "moved.sav") ||
                             !writeWhole(system.files, "never.sav", "never flushed", false) ||
                             !writeWhole(system.files, "again.sav", "first", true) ||
                             !writeWhole(system.files, "again.sav", "second", false)) {
                             return 3;
                         }
                         (void)system.files.createFolder("crash here");  // the crash
                         return 0;
                     });
    EXPECT_TRUE(outcome.crashed);
    EXPECT_EQ(testsupport::readFile(folder.file("moved.sav")), "flushed");
    EXPECT_EQ(testsupport::readFile(folder.file("never.sav")), "");
    EXPECT_EQ(testsupport::readFile(folder.file("again.sav")), "");
}

// A power cut also takes back a journal's name made or deleted since the game folder was last put
// on the disk: one created since is gone, flushed lines and all; one deleted since is back. Other
// files' names count as written.
TEST(FailingLayer, CrashForgettingUnsyncedTakesBackJournalNamesOfAFolderNotSynced) {
    testsupport::TemporaryFolder folder;
    const RunOutcome outcome = runWithFault(
        folder.path(), {CallKind::createFolder, 1, FaultMode::crashForgettingUnsynced},
        [](platform::Platform& system) {
            if (!writeWhole(system.files, "country_sweep.run", "kept", true) ||
                !writeWhole(system.files, "Pellox-UnInstall.run", "deleted", true) ||
                !system.files.syncFolder(".") || !system.files.deleteFile("Pellox-UnInstall.run") ||
                !writeWhole(system.files, "pellox_06.run", "name not on the disk", true) ||
                !writeWhole(system.files, "country12.sav.new", "other", true)) {
                return 2;
            }
            (void)system.files.createFolder("crash here");  // the planned crash ends it here
            return 0;
        });
    EXPECT_TRUE(outcome.crashed);
    EXPECT_EQ(testsupport::readFile(folder.file("country_sweep.run")), "kept");
    EXPECT_EQ(testsupport::readFile(folder.file("Pellox-UnInstall.run")), "deleted");
    EXPECT_FALSE(std::filesystem::exists(folder.file("pellox_06.run")));
    EXPECT_EQ(testsupport::readFile(folder.file("country12.sav.new")), "other");
}

}  // namespace
}  // namespace faults
