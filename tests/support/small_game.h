#pragma once

#include <cstdint>
#include <string>

// A small game for runs of the real programs, with country files beside it where korvel and the
// uninstaller's sweep look for them.
namespace testsupport {

// Writes a game folder of a few kilobytes (archives of 4096 bytes, two players a club) that
// starts the build's editor stand-in; with the patch's flags and badges when asked.
void writeSmallGame(const std::string& folder, std::uint32_t seed, int clubsPerCountry,
                    bool withPatchArtFiles);

// Copies country34.sav, country41.sav and country12.sav (the swap pair, whose clubs korvel
// exchanges, and one other) from the database of `game` into `folder` itself.
void copyCountryFilesInto(const std::string& folder, const std::string& game);

}  // namespace testsupport
