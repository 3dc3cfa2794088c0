// Times korvel over a folder of 206 full-size country files against a plain copy of the same
// files, and shows korvel's peak memory.
//
//   korvel_benchmark [database MiB, default 206]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "samplegame/sample_game.h"
#include "testing/child_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMiB = 1 << 20;
constexpr int kCountries = 206;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double mib(std::uintmax_t bytes) {
    return static_cast<double>(bytes) / kMiB;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "korvel_benchmark: %s\n", what.c_str());
    std::exit(1);
}

fs::path countryFile(const fs::path& folder, int n) {
    return folder / ("country" + std::to_string(n) + ".sav");
}

// What "dd bs=1M" does for every country file, through the same platform layer as korvel: each
// file read once and written once into a fresh folder.
double plainCopy(const fs::path& from, const fs::path& to) {
    platform::FileSystem& files = platform::realPlatform().files;
    fs::remove_all(to);
    fs::create_directories(to);
    const Clock::time_point start = Clock::now();
    std::vector<char> buffer(kMiB);
    for (int n = 1; n <= kCountries; ++n) {
        std::string why;
        auto in = files.openForReading(countryFile(from, n).string(), &why);
        auto out = in ? files.openForWriting(countryFile(to, n).string(), &why) : nullptr;
        if (!in || !out) {
            fail("copy of " + countryFile(from, n).string() + ": " + why);
        }
        while (const std::size_t count = in->read(buffer.data(), buffer.size())) {
            out->write(buffer.data(), count);
        }
        if (!out->close()) {
            fail("copy: cannot write " + countryFile(to, n).string());
        }
    }
    const double seconds = secondsSince(start);
    fs::remove_all(to);
    return seconds;
}

std::uintmax_t countryBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (int n = 1; n <= kCountries; ++n) {
        bytes += fs::file_size(countryFile(folder, n));
    }
    return bytes;
}

std::size_t countLines(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t requestedMiB = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 206;
    const std::string ownFolder = platform::realPlatform().processes.ownExecutableFolder();
    std::random_device random;
    const fs::path root =
        fs::temp_directory_path() / ("pellox-korvel-benchmark-" + std::to_string(random()));
    const fs::path database = root / "game" / "database";

    fs::create_directories(root);
    samplegame::Options options;
    options.databaseBytes = requestedMiB * kMiB;
    options.editorProgram = ownFolder + "korvel.exe";  // any file will do: it is never started
    std::printf("writing a game folder with a country database of about %llu MiB ...\n",
                static_cast<unsigned long long>(requestedMiB));
    std::fflush(stdout);
    samplegame::generateGameFolder((root / "game").string(), options);
    const std::uintmax_t bytes = countryBytes(database);
    const std::string emptyInput = (root / "empty-input").string();
    std::fclose(std::fopen(emptyInput.c_str(), "wb"));

    // The copy runs before and after korvel, so page cache effects fall on both sides.
    const double copyBefore = plainCopy(database, root / "copy");
    const Clock::time_point start = Clock::now();
    const platform::ChildResult korvel = platform::runProgramCapturing(
        ownFolder + "korvel.exe", {"-run"}, database.string(), emptyInput);
    const double korvelSeconds = secondsSince(start);
    const double copyAfter = plainCopy(database, root / "copy");

    if (!korvel.started || korvel.exitCode != 0) {
        fail("korvel failed (exit code " + std::to_string(korvel.exitCode) +
             "): " + korvel.standardError);
    }
    // Banner (7 lines), three empty lines, one result line per file.
    const std::size_t resultLines = countLines(korvel.standardOutput) - 10;
    if (resultLines != kCountries) {
        fail("korvel reported " + std::to_string(resultLines) + " files, not " +
             std::to_string(kCountries));
    }
    if (countryBytes(database) < bytes) {
        fail("the rewritten files are smaller than the originals");
    }

    const double copySeconds = (copyBefore + copyAfter) / 2;
    std::printf("country files:       %d, %.1f MiB\n", kCountries, mib(bytes));
    std::printf("plain copy (1 MiB):  %.3f s (%.3f s before, %.3f s after korvel), %.0f MiB/s\n",
                copySeconds, copyBefore, copyAfter, mib(bytes) / copySeconds);
    std::printf("korvel -run:         %.3f s, %.0f MiB/s\n", korvelSeconds,
                mib(bytes) / korvelSeconds);
    std::printf("ratio to the copy:   %.2f (aim: at most 1.5)\n", korvelSeconds / copySeconds);
    std::printf("korvel peak memory:  %.1f MiB (aim: under 16)\n", mib(korvel.peakMemoryBytes));

    fs::remove_all(root);
    return 0;
}
