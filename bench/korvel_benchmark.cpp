// Times korvel over a folder of 206 full-size country files against a plain copy of the same
// files, in paired rounds, and shows korvel's peak memory.
//
//   korvel_benchmark [database MiB, default 206] [rounds, default 6]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "copy_program.h"
#include "paired_runs.h"
#include "plain_copy.h"
#include "platform/platform.h"
#include "samplegame/sample_game.h"
#include "testing/child_process.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMiB = 1 << 20;
// The files are numbered from 1 to this value without gaps. The number of output lines expected
// from korvel is derived from it too.
constexpr int kCountries = 206;

double mib(std::uintmax_t bytes) {
    return static_cast<double>(bytes) / kMiB;
}

fs::path countryFile(const fs::path& folder, int n) {
    return folder / ("country" + std::to_string(n) + ".sav");
}

// Also serves as a check that the set is complete: file_size throws if one of the numbered files
// is missing.
std::uintmax_t countryBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (int n = 1; n <= kCountries; ++n) {
        bytes += fs::file_size(countryFile(folder, n));
    }
    return bytes;
}

// Counts line ends, so a last line without one is left out. main expects 10 + 206 = 216 from a
// full run.
std::size_t countLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> copied = bench::runAsCopyProgram(argc, argv)) {
        return *copied;
    }
    const std::uint64_t requestedMiB = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 206;
    const int rounds = bench::evenRounds(argc > 2 ? std::atoi(argv[2]) : 6);
    const std::string ownFolder = platform::realPlatform().processes.ownExecutableFolder();
    platform::FileSystem& files = platform::realPlatform().files;
    const fs::path root = fs::temp_directory_path() /
                          ("pellox-korvel-benchmark-" + std::to_string(std::random_device()()));
    const fs::path master = root / "game" / "database";
    const fs::path database = root / "database";
    const fs::path copy = root / "copy";

    fs::create_directories(root);
    samplegame::Options options;
    options.databaseBytes = requestedMiB * kMiB;
    options.editorProgram = ownFolder + "korvel.exe";  // any file will do: it is never started
    std::printf("writing a game folder with a country database of about %llu MiB ...\n",
                static_cast<unsigned long long>(requestedMiB));
    std::fflush(stdout);
    samplegame::generateGameFolder((root / "game").string(), options);
    const std::uintmax_t bytes = countryBytes(master);
    // The country files alone, which korvel rewrites and the copy copies.
    const fs::path countries = root / "countries";
    fs::create_directories(countries);
    for (int n = 1; n <= kCountries; ++n) {
        fs::copy_file(countryFile(master, n), countryFile(countries, n));
    }
    const std::string emptyInput = (root / "empty-input").string();
    std::fclose(std::fopen(emptyInput.c_str(), "wb"));

    bench::PairedRuns figures("korvel -run against a copy of the country files");
    std::size_t peak = 0;
    std::vector<double> deletionWall;
    std::vector<double> deletionCpu;
    std::vector<double> withoutDeletion;
    std::vector<double> cpuWithoutDeletion;
    bool cpuKnown = true;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(database);
        bench::settledCopyOfFolder(files, countries.string(), database.string());
        if (bench::copyWritesOver()) {
            // Files of its own, as korvel's are before it runs.
            bench::settledCopyOfFolder(files, database.string(), copy.string());
        }
        figures.round(
            bench::CpuOf::endedChildren,
            [&] { bench::copyFolderInAProgram(database.string(), copy.string()); },
            [&] {
                const platform::ChildResult korvel = platform::runProgramCapturing(
                    ownFolder + "korvel.exe", {"-run"}, database.string(), emptyInput);
                if (!korvel.started || korvel.exitCode != 0) {
                    bench::fail("korvel failed (exit code " + std::to_string(korvel.exitCode) +
                                "): " + korvel.standardError);
                }
                // Banner (7 lines), three empty lines, one result line per file.
                if (countLines(korvel.standardOutput) != 10 + kCountries) {
                    bench::fail("korvel did not report every file: " + korvel.standardOutput);
                }
                peak = std::max(peak, korvel.peakMemoryBytes);
            });
        fs::remove_all(copy);
        if (countryBytes(database) < bytes) {
            bench::fail("the rewritten files are smaller than the originals");
        }
        const bench::Timing deletion =
            bench::timeDeletingOnceOnDisk(files, master.string(), (root / "doomed").string());
        deletionWall.push_back(deletion.wall);
        deletionCpu.push_back(deletion.cpu);
        withoutDeletion.push_back(std::max(0.0, figures.lastProgram().wall - deletion.wall));
        cpuKnown = cpuKnown && figures.lastProgram().cpu >= 0 && deletion.cpu >= 0;
        cpuWithoutDeletion.push_back(std::max(0.0, figures.lastProgram().cpu - deletion.cpu));
    }

    std::printf("country files: %d, %.1f MiB\n", kCountries, mib(bytes));
    figures.print();
    std::printf("the copy is a program of its own; a start of it that copies nothing: %.3f s\n",
                bench::secondsOfAnEmptyCopyProgram((root / "empty").string()));
    std::printf("korvel peak memory: %.1f MiB (aim: under 16)\n", mib(peak));
    std::printf(
        "freeing the originals: each file's blocks are freed as its new copy takes its "
        "name; deleting such files, on disk, costs %.3f s here, cpu %.3f s (medians)\n",
        bench::median(deletionWall), bench::median(deletionCpu));
    // A copy written over its files frees as many blocks as the program: nothing to take off.
    if (!bench::copyWritesOver()) {
        std::printf("korvel without that deletion: wall %.2f times the copy",
                    bench::medianRatioOverRoundPairs(withoutDeletion, figures.copyWalls()));
        if (cpuKnown) {
            std::printf(", cpu %.2f",
                        bench::medianRatioOverRoundPairs(cpuWithoutDeletion, figures.copyCpus()));
        }
        std::printf("\n");
    }

    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
