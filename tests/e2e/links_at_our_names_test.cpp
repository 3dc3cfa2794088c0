// A name the programs make a file of their own at (a side copy, the installer's note, the batch
// file, a journal, a lock), taken beforehand by a link to a file outside the game folder: the
// run goes on as usual and the outside file is left as it was. Anyone who may write the folder
// can make such a link; a program run with more rights must never write through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "tests/support/file_contents.h"
#include "tests/support/program_runs.h"
#include "uninstaller_e2e_folder.h"

namespace {

namespace fs = std::filesystem;
using uninstaller_e2e::PatchedGameFolder;

enum class Program { install, korvel, uninstaller };
// symbolic and hard point at an outside file that holds bytes; dangling at a name that is free.
enum class Link { symbolic, hard, dangling };

struct LinkCase {
    const char* name;
    Program program;
    const char* at;  // the name taken, in the program's own folder
    Link link;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

const LinkCase kLinkCases[] = {
    {"KorvelSideCopySymbolic", Program::korvel, "country7.sav.new", Link::symbolic},
    {"KorvelSideCopyHard", Program::korvel, "country7.sav.new", Link::hard},
    {"KorvelJournalDangling", Program::korvel, "country_sweep.run", Link::dangling},
    {"KorvelLockDangling", Program::korvel, "country_files.lock", Link::dangling},
    {"InstallJournalDangling", Program::install, "pellox_06.run", Link::dangling},
    {"InstallLockDangling", Program::install, "pellox_06.lock", Link::dangling},
    // The installer only looks whether an uninstall holds this lock.
    {"InstallLookAtUninstallLockDangling", Program::install, "Pellox-UnInstall.lock",
     Link::dangling},
    {"UninstallerSideCopySymbolic", Program::uninstaller, "country7.sav.new", Link::symbolic},
    {"UninstallerSideCopyHard", Program::uninstaller, "country7.sav.new", Link::hard},
    {"UninstallerNoteSymbolic", Program::uninstaller, "pellox_06.err", Link::symbolic},
    {"UninstallerNoteHard", Program::uninstaller, "pellox_06.err", Link::hard},
    {"UninstallerBatchFileSymbolic", Program::uninstaller, "del_Pellox-UnInstall.bat",
     Link::symbolic},
    {"UninstallerBatchFileHard", Program::uninstaller, "del_Pellox-UnInstall.bat", Link::hard},
    {"UninstallerJournalDangling", Program::uninstaller, "Pellox-UnInstall.run", Link::dangling},
    {"UninstallerLockDangling", Program::uninstaller, "Pellox-UnInstall.lock", Link::dangling},
};

constexpr char kOutsideBytes[] = "outside the game folder\r\n";

// The uninstaller in `folder`, to its end. On Windows its installer runs in a console of its own
// and waits for the player's key there: the window probe presses it.
platform::ChildResult uninstall(const PatchedGameFolder& folder) {
    const fs::path probe = uninstaller_e2e::buildOutputFolder() / "uninstaller_window_probe.exe";
    platform::ChildResult keys;
    std::thread keyPresser;
    if (fs::exists(probe)) {
        keyPresser = std::thread([&] {
            keys = platform::runProgramCapturing(probe.string(), {"presskeys", "900"},
                                                 probe.parent_path().string(), "");
        });
    }
    const platform::ChildResult run = folder.run("Pellox-UnInstall.exe");
    if (keyPresser.joinable()) {
        keyPresser.join();
        EXPECT_EQ(keys.exitCode, 0) << keys.standardOutput;
    }
    return run;
}

class LinkAtOurName : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkAtOurName, TheRunCompletesAndTheOutsideFileStaysAsItWas) {
    const LinkCase& c = GetParam();
    PatchedGameFolder folder("links", true);
    if (c.program == Program::uninstaller) {
        const platform::ChildResult install = folder.run("pellox_06.exe");
        ASSERT_EQ(install.exitCode, 0) << install.standardOutput << install.standardError;
        // The uninstaller's sweep rewrites the country files of its own folder.
        fs::copy_file(folder.path() / "database" / "country7.sav", folder.path() / "country7.sav");
    }
    const fs::path programFolder =
        c.program == Program::korvel ? folder.path() / "database" : folder.path();
    if (c.program == Program::korvel) {
        testsupport::copyProgramInto(programFolder.string(), "korvel.exe");
    }

    const fs::path outside = folder.besideFolder(".outside");
    const fs::path name = programFolder / c.at;
    if (c.link == Link::dangling) {
        fs::create_symlink(outside, name);
    } else {
        testsupport::writeFile(outside, kOutsideBytes);
        if (c.link == Link::symbolic) {
            fs::create_symlink(outside, name);
        } else {
            fs::create_hard_link(outside, name);
        }
    }

    platform::ChildResult run;
    switch (c.program) {
        case Program::install:
            run = folder.run("pellox_06.exe");
            break;
        case Program::korvel:
            run = testsupport::runIn(programFolder.string(), "korvel.exe", {"-run"});
            break;
        case Program::uninstaller:
            run = uninstall(folder);
            // Its batch file runs on after it; the outside file is looked at once that is done.
            EXPECT_TRUE(folder.waitUntilGone("del_Pellox-UnInstall.bat", 20));
            break;
    }

    EXPECT_EQ(run.exitCode, 0) << run.standardOutput << run.standardError;
    if (c.link == Link::dangling) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << "a file appeared outside";
    } else {
        EXPECT_TRUE(testsupport::readFile(outside) == kOutsideBytes) << "the outside file changed";
    }
    std::error_code ignored;
    fs::remove(outside, ignored);
}

INSTANTIATE_TEST_SUITE_P(Names, LinkAtOurName, testing::ValuesIn(kLinkCases),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
