// Times whole installs of the patch on a game folder with a full-size country database against a
// plain copy of the same folder, in paired rounds, and shows the installer's peak memory. The
// command interpreter's starts, which an install needs, are timed apart.
//
//   database_benchmark [database MiB, default 200] [rounds, default 6]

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

// A clean install starts the command interpreter this often: md of the backup folder, 2 + 206
// moves of country files, del and rmdir of the backup folder, 4 del of the other backups, the
// editor's start and the pause at the end.
constexpr int kInterpreterStarts = 1 + 2 + 206 + 2 + 4 + 1 + 1;
// Starts timed per round to price one.
constexpr int kTimedStarts = 20;

double mib(std::uintmax_t bytes) {
    return static_cast<double>(bytes) / kMiB;
}

std::uintmax_t databaseBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (int n = 1; n <= 206; ++n) {
        bytes += fs::file_size(folder / "database" / ("country" + std::to_string(n) + ".sav"));
    }
    return bytes;
}

std::uintmax_t folderBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            bytes += entry.file_size();
        }
    }
    return bytes;
}

// The cost of one start of the command interpreter, from commands of the installer's kind that
// do next to nothing and print nothing: an empty folder made and removed in turn.
double secondsPerInterpreterStart(const fs::path& folder) {
    static_assert(kTimedStarts % 2 == 0, "every folder made is removed again");
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    const bench::Clock::time_point start = bench::Clock::now();
    for (int i = 0; i < kTimedStarts; ++i) {
        platform::realPlatform().processes.runCommand(i % 2 == 0 ? "md benchmark_start"
                                                                 : "rmdir benchmark_start");
    }
    const double seconds = bench::secondsSince(start) / kTimedStarts;
    fs::current_path(previous);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> copied = bench::runAsCopyProgram(argc, argv)) {
        return *copied;
    }
    const unsigned long databaseMiB = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
    const int rounds = bench::evenRounds(argc > 2 ? std::atoi(argv[2]) : 6);
    if (databaseMiB == 0) {
        std::fprintf(stderr, "usage: database_benchmark [database MiB] [rounds]\n");
        return 2;
    }
    platform::FileSystem& files = platform::realPlatform().files;
    const fs::path root = fs::temp_directory_path() /
                          ("database_benchmark_" + std::to_string(std::random_device()()));
    const fs::path master = root / "master";
    const fs::path game = root / "game";
    const fs::path copy = root / "copy";
    fs::create_directories(root);

    samplegame::Options options;
    options.seed = 2006;
    options.databaseBytes = static_cast<std::uint64_t>(databaseMiB) * kMiB;
    options.artArchiveBytes = 64 * 1024;
    const bench::Clock::time_point generating = bench::Clock::now();
    samplegame::generateGameFolder(master.string(), options);
    const std::string installer =
        platform::realPlatform().processes.ownExecutableFolder() + "pellox_06.exe";
    fs::copy_file(installer, master / "pellox_06.exe");
    const fs::path emptyInput = root / "empty-input";
    std::fclose(std::fopen(emptyInput.string().c_str(), "wb"));
    std::printf("game folder: %s\n", master.string().c_str());
    std::printf(
        "country database: 206 files, %.1f MiB; whole folder %.1f MiB (generated in %.1f s)\n",
        mib(databaseBytes(master)), mib(folderBytes(master)), bench::secondsSince(generating));

    bench::PairedRuns figures("install (pellox_06.exe, whole run) against a copy of the folder");
    std::size_t peak = 0;
    std::vector<double> perStart;
    std::vector<double> deletionWall;
    std::vector<double> deletionCpu;
    std::vector<double> withoutStarts;
    std::vector<double> withoutStartsAndDeletion;
    std::vector<double> cpuWithoutDeletion;
    bool cpuKnown = true;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(game);
        bench::settledCopyOfFolder(files, master.string(), game.string());
        fs::permissions(game / "pellox_06.exe", fs::status(master / "pellox_06.exe").permissions());
        if (bench::copyWritesOver()) {
            // A folder of its own, as the game is before the install.
            bench::settledCopyOfFolder(files, master.string(), copy.string());
        }
        figures.round(
            bench::CpuOf::endedChildren,
            [&] { bench::copyFolderInAProgram(game.string(), copy.string()); },
            [&] {
                const platform::ChildResult install = platform::runProgramCapturing(
                    (game / "pellox_06.exe").string(), {}, game.string(), emptyInput.string());
                if (!install.started || install.exitCode != 0) {
                    bench::fail("the install failed (exit " + std::to_string(install.exitCode) +
                                "): " + install.standardError);
                }
                peak = std::max(peak, install.peakMemoryBytes);
            });
        fs::remove_all(copy);
        perStart.push_back(secondsPerInterpreterStart(game));
        const bench::Timing deletion = bench::timeDeletingOnceOnDisk(
            files, (master / "database").string(), (root / "doomed").string());
        deletionWall.push_back(deletion.wall);
        deletionCpu.push_back(deletion.cpu);
        const double withoutInterpreter =
            figures.lastProgram().wall - kInterpreterStarts * perStart.back();
        withoutStarts.push_back(std::max(0.0, withoutInterpreter));
        withoutStartsAndDeletion.push_back(std::max(0.0, withoutInterpreter - deletion.wall));
        cpuKnown = cpuKnown && figures.lastProgram().cpu >= 0 && deletion.cpu >= 0;
        cpuWithoutDeletion.push_back(std::max(0.0, figures.lastProgram().cpu - deletion.cpu));
    }
    // The same program refusing at once (no editor in its folder): what any run of it costs in
    // memory before it touches a file.
    const fs::path idle = root / "idle";
    fs::create_directories(idle);
    fs::copy_file(master / "pellox_06.exe", idle / "pellox_06.exe");
    const platform::ChildResult refusal = platform::runProgramCapturing(
        (idle / "pellox_06.exe").string(), {}, idle.string(), emptyInput.string());

    figures.print();
    std::printf("the copy is a program of its own; a start of it that copies nothing: %.3f s\n",
                bench::secondsOfAnEmptyCopyProgram((root / "empty").string()));
    std::printf("installer peak memory: %.1f MiB (%.1f MiB when it refuses at once)\n", mib(peak),
                mib(refusal.peakMemoryBytes));
    const double start = bench::median(perStart);
    std::printf(
        "command interpreter: a clean install starts it %d times; one start costs "
        "%.4f s here (median of %d rounds of %d), about %.2f s of the install\n",
        kInterpreterStarts, start, rounds, kTimedStarts, kInterpreterStarts * start);
    std::printf("install without those starts: %.2f times the copy\n",
                bench::medianRatioOverRoundPairs(withoutStarts, figures.copyWalls()));
    std::printf(
        "deleting the backups: the install deletes the 206 country files it set aside, "
        "which are on disk; deleting such files costs %.3f s here, cpu %.3f s (medians)\n",
        bench::median(deletionWall), bench::median(deletionCpu));
    // A copy written over its files frees as many blocks as the program: nothing to take off.
    if (!bench::copyWritesOver()) {
        std::printf(
            "install without the starts and that deletion: wall %.2f times the copy",
            bench::medianRatioOverRoundPairs(withoutStartsAndDeletion, figures.copyWalls()));
        if (cpuKnown) {
            std::printf(", cpu without the deletion %.2f",
                        bench::medianRatioOverRoundPairs(cpuWithoutDeletion, figures.copyCpus()));
        }
        std::printf("\n");
    }

    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
