/*
 * Writes small files of seeded random bytes under the names of flags and league badges. One random
 * sequence runs through both loops and gives each file its size and then its content, so adding,
 * dropping or reordering a writePicture call changes the files written after it.
 */
#include <array>
#include <filesystem>
#include <string>

#include "samplegame/generator_parts.h"
#include "samplegame/seeded_random.h"
#include "samplegame/streaming_writer.h"

namespace samplegame {

namespace {

constexpr std::array<const char*, 8> kFlagFolders = {
    "CountryFlags128x128", "CountryFlags16x16", "CountryFlags32x32", "CountryFlags72x72",
    "flags128x64",         "flags256x256",      "flags28x14",        "flags60x30"};
constexpr std::array<const char*, 4> kBadgeSizes = {"Leagues256", "Leagues128", "Leagues64",
                                                    "Leagues32"};

void writePicture(const std::filesystem::path& path, SeededRandom& random) {
    std::filesystem::create_directories(path.parent_path());
    StreamingWriter out(path.string());
    // 200 to 1199 bytes, far below the writer's buffer size, which is the most that reserve hands
    // out.
    std::size_t size = 200 + random.below(1000);
    random.fill(out.reserve(size), size);
    // Needed for the bytes to reach the disk: the writer's destructor closes the file without
    // flushing the buffer.
    out.close();
}

}  // namespace

// What the patch brought along: flags of the swap pair in folders of their own, and league
// badges, of which some replaced a game badge that was set aside as "<badge>.sav".
void writePatchArtFiles(const std::string& folder, std::uint32_t seed) {
    SeededRandom random(seed, 0xF1A6);
    const std::filesystem::path flags = std::filesystem::path(folder) / "art/items/countryFlags";
    for (int row = 0; row < static_cast<int>(kFlagFolders.size()); ++row) {
        const std::filesystem::path flagFolder = flags / kFlagFolders[row];
        // Rows 4, 6 and 7 are flags128x64, flags28x14 and flags60x30. They are positions in
        // kFlagFolders, so reordering that array moves the named files to other folders.
        bool byName = row == 4 || row == 6 || row == 7;
        writePicture(flagFolder / (byName ? "Netherlands.tpi" : "34.tga"), random);
        writePicture(flagFolder / (byName ? "SanMarino-State.tpi" : "41.tga"), random);
    }
    const std::filesystem::path leagues = std::filesystem::path(folder) / "badges/Leagues";
    for (int size = 0; size < static_cast<int>(kBadgeSizes.size()); ++size) {
        const std::filesystem::path badges = leagues / kBadgeSizes[size];
        writePicture(badges / "England1.tga", random);  // the game's own: stays
        writePicture(badges / "Netherland1.tga", random);
        writePicture(badges / "Netherland1.tga.sav", random);
        writePicture(badges / "sanmarino2.tga", random);
        writePicture(badges / "sanmarino1.tga", random);
        // Holds for Leagues256 and Leagues64, so both cases occur: a sanmarino1 badge with a
        // set-aside one and a badge without.
        if (size % 2 == 0) {
            writePicture(badges / "sanmarino1.tga.sav", random);
        }
    }
}

}  // namespace samplegame
