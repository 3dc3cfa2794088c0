/*
 * Checks which files `DeleteOwnFiles` removes from a game folder and which leftover it reports.
 * Each table row describes a folder before and after the call. The test builds the first in a
 * temporary current folder, takes write permission from some files, makes chosen deletions fail,
 * then compares the whole folder and the returned `StuckFile` with the row.
 */
#include "uninstaller/own_files_removal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/path_failing_file_system.h"
#include "tests/support/temporary_folder.h"

namespace {

using Entries = std::map<std::string, std::string>;  // "a/b" -> content, "a/" -> folder

struct OwnFilesCase {
    const char* name;
    Entries before;
    // These must still be deleted, unlike the `undeletable` ones, which have to reappear in
    // `after`.
    std::vector<std::string> readOnly;
    std::vector<std::string> undeletable;
    Entries after;
    const char* stuck;  // the file named as left, or nullptr
};

// Stays above `kCases`, which copies it during static initialization: that runs in order of
// definition within one source file.
const Entries kOurFiles = {{"pellox_06.exe", "installer"},
                           {"Sorrel-Patch ReadMe.txt", "readme"},
                           {"pellox_06.err", ""},
                           {"Pellox-UnInstall.exe", "uninstaller"},
                           {"art_01.big", "archive"}};
const Entries kUninstallerAndGame = {{"Pellox-UnInstall.exe", "uninstaller"},
                                     {"art_01.big", "archive"}};

// Together the rows fix two rules: one failed deletion does not stop the others, and the first
// failure is the one reported. In the last row both the note and the installer stay, the readme
// still goes, and only "pellox_06.err" is named.
const OwnFilesCase kCases[] = {
    {"note, installer and readme go, the uninstaller and game files stay",
     kOurFiles,
     {},
     {},
     kUninstallerAndGame,
     nullptr},
    {"read-only ones of ours (copied from a CD) go too",
     kOurFiles,
     {"pellox_06.exe", "Sorrel-Patch ReadMe.txt", "pellox_06.err"},
     {},
     kUninstallerAndGame,
     nullptr},
    {"already gone: nothing to do", kUninstallerAndGame, {}, {}, kUninstallerAndGame, nullptr},
    {"a folder at the installer's name stays and is named; the readme goes still",
     {{"pellox_06.exe/", ""}, {"Sorrel-Patch ReadMe.txt", "readme"}},
     {},
     {},
     {{"pellox_06.exe/", ""}},
     "pellox_06.exe"},
    {"a held readme stays and is named",
     kOurFiles,
     {},
     {"Sorrel-Patch ReadMe.txt"},
     {{"Sorrel-Patch ReadMe.txt", "readme"},
      {"Pellox-UnInstall.exe", "uninstaller"},
      {"art_01.big", "archive"}},
     "Sorrel-Patch ReadMe.txt"},
    {"a note that cannot be deleted is named first",
     kOurFiles,
     {},
     {"pellox_06.err", "pellox_06.exe"},
     {{"pellox_06.err", ""},
      {"pellox_06.exe", "installer"},
      {"Pellox-UnInstall.exe", "uninstaller"},
      {"art_01.big", "archive"}},
     "pellox_06.err"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to share the namespace of
// `OwnFilesCase`.
void PrintTo(const OwnFilesCase& ownCase, std::ostream* out) {
    *out << ownCase.name;
}

class OwnFilesRemoval : public testing::TestWithParam<OwnFilesCase> {};

TEST_P(OwnFilesRemoval, LeavesExactlyTheExpectedFilesAndNamesTheFirstLeft) {
    const OwnFilesCase& ownCase = GetParam();
    testsupport::CurrentTemporaryFolder folder;
    for (const auto& [path, content] : ownCase.before) {
        if (path.back() == '/') {
            std::filesystem::create_directories(path);
        } else {
            testsupport::writeFile(path, content);
        }
    }
    // Runs after the files are written, since `permissions` throws for a path that does not exist.
    for (const std::string& path : ownCase.readOnly) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }
    testsupport::PathFailingFileSystem files(platform::realPlatform().files);
    for (const std::string& path : ownCase.undeletable) {
        files.fail(path, testsupport::PathFault::deletion, 0, "held by another program");
    }

    const std::optional<uninstaller::StuckFile> stuck = uninstaller::DeleteOwnFiles(files);

    EXPECT_EQ(samplegame::snapshotFolder("."), ownCase.after);
    // Asserted rather than expected: past this point a present `stuck` means `ownCase.stuck` is
    // not null, so the string comparison below never gets a null pointer.
    ASSERT_EQ(stuck.has_value(), ownCase.stuck != nullptr);
    if (stuck) {
        EXPECT_EQ(stuck->path, ownCase.stuck);
        EXPECT_FALSE(stuck->why.why.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnFilesRemoval, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OwnFilesCase>& param) {
                             // GoogleTest allows only letters, digits and underscores here, and
                             // the row names hold blanks and commas. Index 3, the folder at the
                             // installer's name, becomes "case3".
                             return "case" + std::to_string(param.index);
                         });

}  // namespace
