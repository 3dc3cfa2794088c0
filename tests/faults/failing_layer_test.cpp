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

// The look at a file's rights before a run is one call of the checkReplaceable kind, however
// long it waits, and each mode reaches it: here it is the kind's second call.
TEST(FailingLayer, TheLookAtRightsBeforeARunIsOneCheckReplaceable) {
    testsupport::TemporaryFolder folder;
    testsupport::writeFile(folder.file("there"), "x");
    const struct {
        FaultMode mode;
        int passed;  // one bit a call, of the three below, when the run goes on
    } cases[] = {{FaultMode::fail, 1 + 4}, {FaultMode::persist, 1}, {FaultMode::crash, 0}};
    for (const auto& c : cases) {
        const RunOutcome outcome = runWithFault(
            folder.path(), {CallKind::checkReplaceable, 2, c.mode}, [](platform::Platform& system) {
                int passed = system.files.checkReplaceable("there") ? 1 : 0;
                passed += system.files.checkReplaceableWaitingOutDenial("there") ? 2 : 0;
                passed += system.files.checkReplaceableWaitingOutDenial("there") ? 4 : 0;
                return passed;
            });
        EXPECT_TRUE(outcome.faultFired) << faultModeName(c.mode);
        EXPECT_EQ(outcome.crashed, endsTheProcess(c.mode)) << faultModeName(c.mode);
        EXPECT_EQ(outcome.exitStatus, endsTheProcess(c.mode) ? kCrashExitStatus : c.passed)
            << faultModeName(c.mode);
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

// A power cut: what was flushed stays, under the name it was moved to once both folders were put
// on the disk; what came after the flush, a file never flushed, and a flushed file written anew
// but not flushed again, keep nothing.
TEST(FailingLayer, CrashForgettingUnsyncedKeepsOnlyFlushedBytes) {
    testsupport::TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("database"));
    const RunOutcome outcome = runWithFault(
        folder.path(), {CallKind::createFolder, 1, FaultMode::crashForgettingUnsynced},
        [](platform::Platform& system) {
            auto file = system.files.openForWriting("database\\kept.sav", nullptr);
            if (file == nullptr || !file->write("flushed", 7) || !file->syncToDisk() ||
                !file->write(" lost", 5) || !file->close()) {
                return 2;
            }
            if (!system.files.renameFile("database/kept.sav", "moved.sav") ||
                !writeWhole(system.files, "never.sav", "never flushed", false) ||
                !writeWhole(system.files, "again.sav", "first", true) ||
                !writeWhole(system.files, "again.sav", "second", false) ||
                !system.files.syncFolder("database") || !system.files.syncFolder(".")) {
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

// Every change of a folder's names since it was last put on the disk is taken back, newest first:
// a name made since is gone, flushed bytes and all; one deleted since is back with what its last
// flush put there; a rename goes back, and the file deleted for it at its new name is back.
TEST(FailingLayer, CrashForgettingUnsyncedTakesBackTheNamesOfAFolderNotSynced) {
    testsupport::TemporaryFolder folder;
    for (const char* name : {"old.sav", "source.sav", "target.sav", "deleted.sav"}) {
        testsupport::writeFile(folder.file(name), name);
    }
    const RunOutcome outcome = runWithFault(
        folder.path(), {CallKind::createFolder, 1, FaultMode::crashForgettingUnsynced},
        [](platform::Platform& system) {
            platform::FileSystem& files = system.files;
            if (!writeWhole(files, "kept.run", "kept", true) ||
                !writeWhole(files, "again.run", "first", true) || !files.syncFolder(".") ||
                !writeWhole(files, "new.sav", "name not on the disk", true) ||
                !files.renameFile("old.sav", "renamed.sav") || !files.deleteFile("target.sav") ||
                !files.renameFile("source.sav", "target.sav") || !files.deleteFile("deleted.sav") ||
                !files.deleteFile("again.run") || !writeWhole(files, "again.run", "second", true)) {
                return 2;
            }
            (void)files.createFolder("crash here");
            return 0;
        });
    EXPECT_TRUE(outcome.crashed);
    EXPECT_EQ(testsupport::readFile(folder.file("kept.run")), "kept");
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.sav")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("renamed.sav")));
    EXPECT_EQ(testsupport::readFile(folder.file("old.sav")), "old.sav");
    EXPECT_EQ(testsupport::readFile(folder.file("source.sav")), "source.sav");
    EXPECT_EQ(testsupport::readFile(folder.file("target.sav")), "target.sav");
    EXPECT_EQ(testsupport::readFile(folder.file("deleted.sav")), "deleted.sav");
    EXPECT_EQ(testsupport::readFile(folder.file("again.run")), "first");
}

// Each folder counts for itself: a sync of one keeps nothing of another, and a rename between two
// holds only once both were put on the disk after it. A folder made in a folder not synced is gone
// with all it holds; one removed is back with what it held, unless its removal reached the disk.
TEST(FailingLayer, CrashForgettingUnsyncedKeepsANameOnceEveryFolderItTouchesIsSynced) {
    const struct {
        const char* synced;  // folders put on the disk after the changes, ';' ended
        bool renameHolds;
        bool madeFolderHolds;
        bool fileInItHolds;
    } cases[] = {
        {"", false, false, false},         {"a;", false, false, false},
        {"b;", false, false, false},       {"a;b;", true, false, false},
        {".;", false, true, false},        {"made;", false, false, false},
        {".;made;a;b;", true, true, true},
    };
    for (const auto& c : cases) {
        testsupport::TemporaryFolder folder;
        for (const char* name : {"a", "b", "removed"}) {
            std::filesystem::create_directory(folder.file(name));
        }
        testsupport::writeFile(folder.file("a/moved.sav"), "moved");
        testsupport::writeFile(folder.file("removed/emptied.sav"), "emptied");
        const std::string synced = c.synced;
        const RunOutcome outcome = runWithFault(
            folder.path(), {CallKind::createFolder, 2, FaultMode::crashForgettingUnsynced},
            [&synced](platform::Platform& system) {
                platform::FileSystem& files = system.files;
                if (!files.renameFile("a\\moved.sav", "b\\moved.sav") ||
                    !files.createFolder("made") || !writeWhole(files, "made/in.sav", "in", true) ||
                    !files.deleteFile("removed\\emptied.sav") || !files.removeFolder("removed")) {
                    return 2;
                }
                for (std::size_t at = 0, end; (end = synced.find(';', at)) != std::string::npos;
                     at = end + 1) {
                    if (!files.syncFolder(synced.substr(at, end - at))) {
                        return 3;
                    }
                }
                (void)files.createFolder("crash here");
                return 0;
            });
        EXPECT_TRUE(outcome.crashed) << c.synced;
        EXPECT_EQ(std::filesystem::exists(folder.file("b/moved.sav")), c.renameHolds) << c.synced;
        EXPECT_EQ(std::filesystem::exists(folder.file("a/moved.sav")), !c.renameHolds) << c.synced;
        EXPECT_EQ(std::filesystem::exists(folder.file("made")), c.madeFolderHolds) << c.synced;
        EXPECT_EQ(std::filesystem::exists(folder.file("made/in.sav")), c.fileInItHolds) << c.synced;
        EXPECT_EQ(std::filesystem::exists(folder.file("removed")), synced.find(".;") != 0)
            << c.synced;
        // Its removal on the disk, what it held is gone for good; taken back, it holds it again.
        EXPECT_EQ(std::filesystem::exists(folder.file("removed/emptied.sav")),
                  synced.find(".;") != 0)
            << c.synced;
    }
}

// A run that ends of itself leaves none of the second names kept for a power cut.
TEST(FailingLayer, ARunEndedOfItselfLeavesNoKeptNames) {
    testsupport::TemporaryFolder outer;
    std::filesystem::create_directory(outer.file("game"));
    testsupport::writeFile(outer.file("game/deleted.sav"), "x");
    const RunOutcome outcome = runWithFault(outer.file("game"), {}, [](platform::Platform& system) {
        return system.files.deleteFile("deleted.sav") ? 0 : 2;
    });
    EXPECT_EQ(outcome.exitStatus, 0);
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(outer.path())) {
        entries += entry.path().filename().string().rfind(".deleted-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(entries, 0u);
}

}  // namespace
}  // namespace faults
