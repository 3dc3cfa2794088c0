/*
 * Builds the complete game folder by running the writers of its parts in turn. The subfolders come
 * first because later steps put files into them. One seed goes to the writers of archives, country
 * list, database and patch art, while the editor is a plain copy. An exception from a step passes
 * through to the caller, and files of earlier steps stay in place.
 */
#include "samplegame/sample_game.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/platform.h"
#include "samplegame/country_names.h"
#include "samplegame/generator_parts.h"

namespace samplegame {

namespace {

void copyEditor(const std::filesystem::path& folder, const Options& options) {
    std::filesystem::path source = options.editorProgram;
    if (source.empty()) {
        // The name is appended directly, so the folder has to end with a path separator.
        source = platform::realPlatform().processes.ownExecutableFolder() + kEditorStubFileName;
    }
    const std::filesystem::path target = folder / "editor.exe";
    std::error_code error;
    // Removed first: the Windows build's copy_file refuses to overwrite, whatever it is told.
    std::filesystem::remove(target, error);
    // Sets `error` anew, so a failed removal shows only if the copy fails too. A target that was
    // not there is no error for remove.
    std::filesystem::copy_file(source, target, error);
    if (error) {
        throw std::runtime_error("sample game: cannot copy the editor \"" + source.string() +
                                 "\" to \"" + target.string() + "\": " + error.message());
    }
    // The installer runs it by name: it must stay executable wherever that matters.
    std::filesystem::permissions(target, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add, error);
}

}  // namespace

void generateGameFolder(const std::string& folder, const Options& options) {
    const std::filesystem::path root(folder);
    for (const char* subfolder : {"database", "script"}) {
        std::error_code error;
        // Creates the game folder itself on the way, and accepts folders that already exist.
        std::filesystem::create_directories(root / subfolder, error);
        if (error) {
            throw std::runtime_error("sample game: cannot create \"" + (root / subfolder).string() +
                                     "\": " + error.message());
        }
    }
    copyEditor(root, options);

    // Each archive ends on something the art step must not lose: a name at the last byte, a
    // trigger whose look-ahead runs past the end.
    writeArtArchive((root / "art_01.big").string(), options.artArchiveBytes, options.seed, 1,
                    "country41");
    writeArtArchive((root / "art_02.big").string(), options.artArchiveBytes, options.seed, 2,
                    "niederl");
    writeArtArchive((root / "art_03.big").string(), options.artArchiveBytes, options.seed, 3,
                    "\\34.tpi");

    writeCountryList((root / "database/countries.sav").string(), options.seed);
    writeResultsScript((root / "script/Results.txt").string());

    DatabaseShape shape;
    shape.clubsPerCountry = options.clubsPerCountry;
    shape.playersPerClub = options.playersPerClub;
    shape.meetExchangeAssumption = options.meetExchangeAssumption;
    if (options.databaseBytes > 0) {
        // Replaces the count from the options, so a requested size wins over it. The other fields
        // of `shape` must be set before this call, since it receives them as input.
        shape.clubsPerCountry = clubsForDatabaseBytes(options.databaseBytes, options.seed, shape);
    }
    // Countries count from 1: country1.sav to country206.sav.
    for (int country = 1; country <= kCountryCount; ++country) {
        const std::string name = "database/country" + std::to_string(country) + ".sav";
        writeCountryDatabaseFile((root / name).string(), country, options.seed, shape);
    }

    if (options.withPatchArtFiles) {
        // Makes its own folders, which is why the loop at the top leaves them out.
        writePatchArtFiles(folder, options.seed);
    }
}

}  // namespace samplegame
