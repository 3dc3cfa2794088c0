#pragma once

#include <cstdint>
#include <string>

#include "samplegame/sample_game.h"

// The pieces of a sample game folder, each written by its own file.
namespace samplegame {

// `tail` is written as the archive's last bytes (when it fits), so a name or a cut-off name
// meets the end of the file.
void writeArtArchive(const std::string& path, std::uint64_t size, std::uint32_t seed,
                     int archiveNumber, const std::string& tail);

void writeCountryList(const std::string& path, std::uint32_t seed);
void writeResultsScript(const std::string& path);

struct DatabaseShape {
    int clubsPerCountry = 2;
    int playersPerClub = 4;
    bool meetExchangeAssumption = true;
};
void writeCountryDatabaseFile(const std::string& path, int country, std::uint32_t seed,
                              const DatabaseShape& shape);
// Clubs per country that bring the 206 files close to `totalBytes` (at least 1).
int clubsForDatabaseBytes(std::uint64_t totalBytes, std::uint32_t seed, const DatabaseShape& shape);

void writePatchArtFiles(const std::string& folder, std::uint32_t seed);

}  // namespace samplegame
