// Times a whole install of the patch on a game folder with a full-size country database against
// a plain copy of the same folder, and shows the installer's peak memory.
//
//   database_benchmark [database MiB, default 200]

#include <algorithm>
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

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double mib(std::uintmax_t bytes) {
    return static_cast<double>(bytes) / kMiB;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "database_benchmark: %s\n", what.c_str());
    std::exit(1);
}

// What "dd bs=1M" does for every file of the folder, through the same platform layer as the
// installer: each file read once and written once into a fresh folder.
double plainCopy(const fs::path& from, const fs::path& to) {
    platform::FileSystem& files = platform::realPlatform().files;
    fs::remove_all(to);
    const Clock::time_point start = Clock::now();
    std::vector<char> buffer(kMiB);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        fs::create_directories(target.parent_path());
        std::string why;
        auto in = files.openForReading(entry.path().string(), &why);
        auto out = in ? files.openForWriting(target.string(), &why) : nullptr;
        if (!in || !out) {
            fail("copy of " + entry.path().string() + ": " + why);
        }
        while (const std::size_t count = in->read(buffer.data(), buffer.size())) {
            out->write(buffer.data(), count);
        }
        if (!out->close()) {
            fail("copy: cannot write " + target.string());
        }
    }
    return secondsSince(start);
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

// The cost of one start of the command interpreter, from a few commands that do nothing.
double secondsPerInterpreterStart(const fs::path& folder) {
    constexpr int kStarts = 10;
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kStarts; ++i) {
        platform::realPlatform().processes.runCommand("del benchmark_absent.tmp");
    }
    const double seconds = secondsSince(start) / kStarts;
    fs::current_path(previous);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned long databaseMiB = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
    if (databaseMiB == 0) {
        std::fprintf(stderr, "usage: database_benchmark [database MiB]\n");
        return 2;
    }
    const fs::path root = fs::temp_directory_path() /
                          ("database_benchmark_" + std::to_string(std::random_device()()));
    const fs::path game = root / "game";
    const fs::path copy = root / "copy";
    fs::create_directories(root);

    samplegame::Options options;
    options.seed = 2006;
    options.databaseBytes = static_cast<std::uint64_t>(databaseMiB) * kMiB;
    options.artArchiveBytes = 64 * 1024;
    const Clock::time_point generating = Clock::now();
    samplegame::generateGameFolder(game.string(), options);
    const std::string installer =
        platform::realPlatform().processes.ownExecutableFolder() + "pellox_06.exe";
    fs::copy_file(installer, game / "pellox_06.exe");
    const fs::path emptyInput = root / "empty-input";
    std::fclose(std::fopen(emptyInput.string().c_str(), "wb"));
    std::printf("game folder: %s\n", game.string().c_str());
    std::printf(
        "country database: 206 files, %.1f MiB; whole folder %.1f MiB (generated in %.1f s)\n",
        mib(databaseBytes(game)), mib(folderBytes(game)), secondsSince(generating));

    // The copy right before and right after the install, so both see the same cache; the
    // faster copy is the measure.
    const double copyBefore = plainCopy(game, copy);
    const Clock::time_point installing = Clock::now();
    const platform::ChildResult install = platform::runProgramCapturing(
        (game / "pellox_06.exe").string(), {}, game.string(), emptyInput.string());
    const double installSeconds = secondsSince(installing);
    if (!install.started || install.exitCode != 0) {
        fail("the install failed (exit " + std::to_string(install.exitCode) +
             "): " + install.standardError);
    }
    const double copyAfter = plainCopy(game, copy);
    const double copySeconds = std::min(copyBefore, copyAfter);
    const double perStart = secondsPerInterpreterStart(game);
    // The same program refusing at once (no editor in its folder): what any run of it costs in
    // memory before it touches a file.
    const fs::path idle = root / "idle";
    fs::create_directories(idle);
    fs::copy_file(game / "pellox_06.exe", idle / "pellox_06.exe");
    const platform::ChildResult refusal = platform::runProgramCapturing(
        (idle / "pellox_06.exe").string(), {}, idle.string(), emptyInput.string());

    std::printf("plain copy, 1 MiB buffers: %.3f s (before the install %.3f s, after %.3f s)\n",
                copySeconds, copyBefore, copyAfter);
    std::printf("install (pellox_06.exe, whole run): %.3f s, %.2f times the copy\n", installSeconds,
                installSeconds / copySeconds);
    std::printf("installer peak memory: %.1f MiB (%.1f MiB when it refuses at once)\n",
                mib(install.peakMemoryBytes), mib(refusal.peakMemoryBytes));
    std::printf(
        "command interpreter: the install starts it at least 208 times (206 + 2 moves of "
        "the database step); one start costs %.4f s here, about %.2f s of the install\n",
        perStart, 208 * perStart);
    std::printf("install without those starts: about %.2f times the copy\n",
                std::max(0.0, installSeconds - 208 * perStart) / copySeconds);

    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
