#pragma once

#include <cstdint>
#include <map>
#include <string>

// Synthetic game folders for tests, benchmarks and the demo: seeded, the same bytes on every
// build, from a few hundred kilobytes up to benchmark size (everything is streamed to disk).
namespace samplegame {

// The editor stand-in is built under this name on both builds, beside the calling program.
inline constexpr const char* kEditorStubFileName = "editor_stub.exe";

struct Options {
    std::uint32_t seed = 1;
    std::uint64_t artArchiveBytes = 64 * 1024;  // each of art_01.big, art_02.big, art_03.big
    int clubsPerCountry = 2;                    // numbered club sections per country file
    int playersPerClub = 4;                     // player sections per club
    std::uint64_t databaseBytes = 0;     // when > 0: clubs per country are chosen so that the 206
                                         // country files hold about this many bytes in all
    bool meetExchangeAssumption = true;  // countries 34 and 41 hold no line that the exchange
                                         // of a second run cannot turn back
    bool withPatchArtFiles = false;      // flags and badges the uninstaller removes or restores
    std::string editorProgram;           // copied as "editor.exe"; empty: the editor stand-in from
                                         // the calling program's own folder
};

// Writes a complete game folder (created when missing). Throws std::runtime_error naming the
// file and the reason when something cannot be written.
void generateGameFolder(const std::string& folder, const Options& options);

// Every file under a folder: relative path ('/' separated) -> content. Every folder is listed
// too, as its path followed by '/' with empty content, so a folder left behind shows. Lock files
// (".lock", empty) are listed without reading them: a running program may hold them.
std::map<std::string, std::string> snapshotFolder(const std::string& folder);

// Human-readable list of what differs between two snapshots, one line per path (empty when
// they are equal).
std::string describeDifferences(const std::map<std::string, std::string>& before,
                                const std::map<std::string, std::string>& after);

}  // namespace samplegame
