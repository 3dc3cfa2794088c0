/*
 * Checks the removal of the patch's pictures on small made-up game folders. A table row describes
 * a folder before and after; the test builds the first in a temporary folder, write-protects the
 * files the row names, runs the removal on the real file system and takes a snapshot of what
 * remains. Folders and files share one map of relative paths, so a row also fixes which emptied
 * folders must disappear and which must stay.
 */
#include "uninstaller/art_file_removal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace {

using Entries = std::map<std::string, std::string>;  // "a/b" -> content, "a/" -> folder

struct ArtCase {
    const char* name;
    // Parent folders may be left out here, as the rows do; a key ending in a slash creates an
    // empty folder and its content is ignored.
    Entries before;
    std::vector<std::string> readOnly;
    // Must list the remaining folders too, parents included, because it is compared with the whole
    // snapshot.
    Entries after;
};

// Stands above kCases because its initializer uses both prefixes, and globals of one file are
// initialized from top to bottom. The trailing slash lets a prefix serve as a folder key by
// itself.
const std::string kFlags = "art/items/countryFlags/";
const std::string kBadges = "badges/Leagues/";

// Gives 16 files: two in each of five .tga folders and two in each of three .tpi folders. The row
// using it expects an empty result, so a single flag left behind would also keep its parents and
// fail the test.
Entries allPatchFlags() {
    Entries flags;
    for (const char* folder : {"CountryFlags128x128", "CountryFlags16x16", "CountryFlags32x32",
                               "CountryFlags72x72", "flags256x256"}) {
        flags[kFlags + folder + "/34.tga"] = "flag 34";
        flags[kFlags + folder + "/41.tga"] = "flag 41";
    }
    for (const char* folder : {"flags128x64", "flags28x14", "flags60x30"}) {
        flags[kFlags + folder + "/Netherlands.tpi"] = "flag nl";
        flags[kFlags + folder + "/SanMarino-State.tpi"] = "flag sm";
    }
    return flags;
}

const ArtCase kCases[] = {
    {"nothing of the patch: nothing happens", {}, {}, {}},
    {"flag folders holding only the patch's flags go, and their parents with them",
     allPatchFlags(),
     {},
     {}},
    {"a further file keeps its flag folder and all parents",
     {{kFlags + "CountryFlags16x16/34.tga", "p"},
      {kFlags + "CountryFlags16x16/41.tga", "p"},
      {kFlags + "CountryFlags16x16/12.tga", "game"},
      {kFlags + "flags60x30/Netherlands.tpi", "p"}},
     {},
     {{"art/", ""},
      {"art/items/", ""},
      {kFlags, ""},
      {kFlags + "CountryFlags16x16/", ""},
      {kFlags + "CountryFlags16x16/12.tga", "game"}}},
    {"art stays while it holds the game's own pictures",
     {{kFlags + "flags28x14/SanMarino-State.tpi", "p"}, {"art/ui/menu.tga", "game"}},
     {},
     {{"art/", ""}, {"art/ui/", ""}, {"art/ui/menu.tga", "game"}}},
    {"badges: restored from saved copies, removed without one, badge folders stay",
     {{kBadges + "Leagues256/Netherland1.tga", "patch nl"},
      {kBadges + "Leagues256/Netherland1.tga.sav", "game nl"},
      {kBadges + "Leagues32/sanmarino1.tga", "patch sm1"},
      {kBadges + "Leagues64/sanmarino2.tga.sav", "game sm2"},
      {kBadges + "Leagues64/Germany1.tga", "game de"}},
     {},
     {{"badges/", ""},
      {kBadges, ""},
      {kBadges + "Leagues256/", ""},
      {kBadges + "Leagues256/Netherland1.tga", "game nl"},
      {kBadges + "Leagues32/", ""},
      {kBadges + "Leagues64/", ""},
      {kBadges + "Leagues64/sanmarino2.tga", "game sm2"},
      {kBadges + "Leagues64/Germany1.tga", "game de"}}},
    {"a folder named like a saved copy is not moved",
     {{kBadges + "Leagues128/sanmarino1.tga", "patch"},
      {kBadges + "Leagues128/sanmarino1.tga.sav/", ""}},
     {},
     {{"badges/", ""},
      {kBadges, ""},
      {kBadges + "Leagues128/", ""},
      {kBadges + "Leagues128/sanmarino1.tga.sav/", ""}}},
    {"a read-only badge stays and its saved copy stays beside it",
     {{kBadges + "Leagues32/Netherland1.tga", "patch"},
      {kBadges + "Leagues32/Netherland1.tga.sav", "game"}},
     {kBadges + "Leagues32/Netherland1.tga"},
     {{"badges/", ""},
      {kBadges, ""},
      {kBadges + "Leagues32/", ""},
      {kBadges + "Leagues32/Netherland1.tga", "patch"},
      {kBadges + "Leagues32/Netherland1.tga.sav", "game"}}},
    {"the programs, the readme and game files are not pictures: they stay",
     {{"pellox_06.exe", "installer"},
      {"Sorrel-Patch ReadMe.txt", "readme"},
      {"Pellox-UnInstall.exe", "uninstaller"},
      {"art_01.big", "archive"}},
     {},
     {{"pellox_06.exe", "installer"},
      {"Sorrel-Patch ReadMe.txt", "readme"},
      {"Pellox-UnInstall.exe", "uninstaller"},
      {"art_01.big", "archive"}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of ArtCase;
// without it a failure would print the row as raw bytes.
void PrintTo(const ArtCase& artCase, std::ostream* out) {
    *out << artCase.name;
}

class ArtFileRemoval : public testing::TestWithParam<ArtCase> {};

TEST_P(ArtFileRemoval, LeavesExactlyTheExpectedFiles) {
    const ArtCase& artCase = GetParam();
    testsupport::CurrentTemporaryFolder folder;
    for (const auto& [path, content] : artCase.before) {
        if (path.back() == '/') {
            std::filesystem::create_directories(path);
        } else {
            testsupport::writeFile(path, content);
        }
    }
    // Runs after the files are written, since permissions() throws for a path that does not exist;
    // a path listed here must therefore also be in before.
    for (const std::string& path : artCase.readOnly) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }

    platform::FileSystem& files = platform::realPlatform().files;
    // The badge list is complete before DeleteArtFiles starts, because arguments are evaluated
    // ahead of the call. Afterwards a restored badge such as Leagues256/Netherland1.tga has no
    // .sav beside it either, and could not be told from Leagues32/sanmarino1.tga, which has to go.
    uninstaller::DeleteArtFiles(files, uninstaller::BadgesWithoutSavedCopy(files));

    EXPECT_EQ(samplegame::snapshotFolder("."), artCase.after) << artCase.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArtFileRemoval, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ArtCase>& param) {
                             // Test names may not contain the spaces and colons of the row names,
                             // so the position is used: the read-only badge row is case6.
                             // Inserting a row renumbers those after it.
                             return "case" + std::to_string(param.index);
                         });

}  // namespace
