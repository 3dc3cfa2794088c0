/*
 * Builds the small game folder by handing fixed sizes and the caller's choices to the sample game
 * generator, and copies three of its country files out beside it.
 */
#include "tests/support/small_game.h"

#include <filesystem>

#include "samplegame/sample_game.h"
#include "tests/support/program_runs.h"

namespace testsupport {

void writeSmallGame(const std::string& folder, std::uint32_t seed, int clubsPerCountry,
                    bool withPatchArtFiles) {
    samplegame::Options options;
    options.seed = seed;
    options.artArchiveBytes = 4096;
    options.clubsPerCountry = clubsPerCountry;
    options.playersPerClub = 2;
    options.withPatchArtFiles = withPatchArtFiles;
    options.editorProgram = programPath(samplegame::kEditorStubFileName);
    samplegame::generateGameFolder(folder, options);
}

void copyCountryFilesInto(const std::string& folder, const std::string& game) {
    for (const char* name : {"country34.sav", "country41.sav", "country12.sav"}) {
        // Without an overwrite option copy_file throws when the target exists, so `folder` must
        // not hold these names yet.
        std::filesystem::copy_file(game + "/database/" + name, folder + "/" + name);
    }
}

}  // namespace testsupport
