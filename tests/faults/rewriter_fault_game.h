#pragma once

// The game folders korvel and the uninstaller run in under the fault runs, and the programs'
// runs over the failing layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "fault_run.h"
#include "installer/run_installer.h"
#include "memory_scratch.h"
#include "platform/hidden_form.h"
#include "rewriter/country_file_rewriter.h"
#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/no_byte_lost.h"
#include "tests/support/program_runs.h"
#include "tests/support/small_game.h"
#include "tool/run_korvel.h"
#include "uninstaller/application.h"

namespace faults {

using testsupport::copyFolder;
using testsupport::Snapshot;

inline int runKorvel(platform::Platform& system) {
    return korvel::RunKorvel(system, {"-run"});
}

inline int runUninstaller(platform::Platform& system) {
    std::unique_ptr<platform::HiddenForm> form = platform::createHiddenForm({});
    return uninstaller::runUninstallerApplication(system, *form);
}

inline int runInstallerPlainStart(platform::Platform& system) {
    char name[] = "pellox_06.exe";
    char* argv[] = {name, nullptr};
    return installer::runInstallerProgram(1, argv, system);
}

inline int runInstallerUninstall(platform::Platform& system) {
    char name[] = "pellox_06.exe";
    char option[] = "/uninstall";
    char* argv[] = {name, option, nullptr};
    return installer::runInstallerProgram(2, argv, system);
}

class RewriterGame : public ::testing::Test {
  protected:
    // The start: a folder korvel runs in (its country files alone, and the installer when
    // `withInstaller`), or a patched game with the uninstaller's files (not yet patched when
    // not `installed`).
    void makeStart(bool uninstaller, bool withInstaller = false, bool installed = true) {
        testsupport::writeSmallGame(start(), 12, 2, uninstaller);
        // Country files where both programs look for them: in the folder they run in. They come
        // from another game, so that no file holds the same bytes as one in database/: a check
        // that no byte is lost could otherwise find one file's bytes in the other.
        const std::string other = root_.path() + "/other";
        testsupport::writeSmallGame(other, 13, 2, uninstaller);
        testsupport::copyCountryFilesInto(start(), other);
        std::filesystem::remove_all(other);
        if (uninstaller) {
            testsupport::copyProgramInto(start(), "pellox_06.exe");
            testsupport::writeFile(start() + "/Pellox-UnInstall.exe", "stand-in");
            testsupport::writeFile(start() + "/Sorrel-Patch ReadMe.txt", "readme");
            if (installed) {
                // The uninstaller finds the patch installed.
                testsupport::runIn(start(), "pellox_06.exe");
            }
        } else {
            std::filesystem::remove_all(start() + "/database");
            if (withInstaller) {
                testsupport::copyProgramInto(start(), "pellox_06.exe");
            }
        }
    }
    std::string start() const { return root_.path() + "/start"; }

    // Every file of the start holds bytes of its own.
    static void expectDistinctContents(const Snapshot& folder) {
        std::map<std::string, std::string> pathOf;
        for (const auto& [path, content] : folder) {
            const auto [seen, added] = pathOf.emplace(content, path);
            EXPECT_TRUE(added || content.empty()) << path << " holds the bytes of " << seen->second;
        }
    }

    // The two swap-pair files have their clubs exchanged before their players are rewritten:
    // a run stopped between the two leaves them in that state, which is no loss.
    Snapshot clubsExchangedOnly() const {
        const std::string folder = root_.path() + "/clubs-only";
        copyFolder(start(), folder);
        runWithFault(folder, FaultPlan{}, [](platform::Platform& system) {
            rewriter::RewriteClubIndex(system.files, "country34.sav");
            rewriter::RewriteClubIndex(system.files, "country41.sav");
            return 0;
        });
        return samplegame::snapshotFolder(folder);
    }

    // The game as the installer's "/uninstall" alone leaves it: the uninstaller may stop there
    // when its own sweep fails, all or nothing.
    Snapshot uninstalledByTheInstallerAlone() const {
        const std::string folder = root_.path() + "/installer-alone";
        copyFolder(start(), folder);
        const platform::ChildResult run =
            testsupport::runIn(folder, "pellox_06.exe", {"/uninstall"});
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        return samplegame::snapshotFolder(folder);
    }

    MemoryScratch root_;
};

}  // namespace faults
