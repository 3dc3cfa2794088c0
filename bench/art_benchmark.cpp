// Times the art archive steps against a plain copy of the same bytes and against the
// one-byte-a-pass reference loop, and shows the step's peak memory.
//
//   art_benchmark [archive MiB, default 1024] [reference slice MiB, default 64]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "installer/art_archive_step.h"
#include "installer/art_rules.h"
#include "installer/installer_context.h"
#include "platform/platform.h"
#include "reference_art_scanner.h"
#include "testing/child_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMiB = 1 << 20;

class CountingConsole : public platform::Console {
  public:
    void write(std::string_view text) override {
        dots += static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '.'));
    }
    void writeError(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
    bool readLine(std::string&) override { return false; }
    void showMessage(const std::string&) override {}
    std::uint64_t dots = 0;
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double mib(std::size_t bytes) {
    return static_cast<double>(bytes) / kMiB;
}

// Packed art: mostly arbitrary bytes (compressed pictures), which hold every trigger byte now
// and then, and every MiB a directory of file names, some of them names of the swap pair.
void generateArchive(platform::FileSystem& files, const std::string& path, std::size_t bytes,
                     std::uint64_t* names) {
    static const char* const kNames[] = {"country_41", "country_34", "country41",  "country34",
                                         "g41",        "g34",        "sanmarino.", "niederlande.",
                                         "\\41.tpi",   "\\34.tpi"};
    static const char* const kOthers[] = {"country_12", "country7",  "g12",     "spain.",
                                          "\\12.tpi",   "country_4", "gallery", "stadium"};
    std::string why;
    auto out = files.openForWriting(path, &why);
    if (!out) {
        std::fprintf(stderr, "cannot create %s: %s\n", path.c_str(), why.c_str());
        std::exit(1);
    }
    std::mt19937_64 random(42);
    std::vector<char> chunk(64 * 1024);  // small, so that generating leaves the peak alone
    for (std::size_t written = 0; written < bytes; written += chunk.size()) {
        for (std::size_t i = 0; i + 8 <= chunk.size(); i += 8) {
            const std::uint64_t value = random();
            std::memcpy(chunk.data() + i, &value, 8);
        }
        if (written % kMiB == 0) {  // a directory of about 4 KiB
            std::string directory;
            while (directory.size() < 4000) {
                const bool swapped = random() % 8 == 0;
                directory += "art\\items\\countryFlags\\";
                directory += swapped ? kNames[random() % 10] : kOthers[random() % 8];
                directory += ".tga";
                directory += '\0';
                *names += swapped ? 1 : 0;
            }
            std::memcpy(chunk.data(), directory.data(), directory.size());
        }
        const std::size_t count = std::min(chunk.size(), bytes - written);
        if (!out->write(chunk.data(), count)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    out->close();
}

// What "dd bs=1M" does, through the same platform layer as the step.
void plainCopy(platform::FileSystem& files, const std::string& from, const std::string& to) {
    std::string why;
    auto in = files.openForReading(from, &why);
    auto out = files.openForWriting(to, &why);
    if (!in || !out) {
        std::fprintf(stderr, "copy: %s\n", why.c_str());
        std::exit(1);
    }
    std::vector<char> buffer(kMiB);
    while (const std::size_t count = in->read(buffer.data(), buffer.size())) {
        out->write(buffer.data(), count);
    }
    if (!out->close()) {
        std::fprintf(stderr, "copy: cannot write %s\n", to.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t archiveMiB = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1024;
    std::size_t sliceMiB = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 64;
    sliceMiB = std::max<std::size_t>(1, std::min(sliceMiB, archiveMiB));
    if (archiveMiB == 0) {
        std::fprintf(stderr, "usage: art_benchmark [archive MiB] [reference slice MiB]\n");
        return 2;
    }

    const fs::path home = fs::current_path();
    const fs::path folder =
        fs::temp_directory_path() / ("art_benchmark_" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
    fs::current_path(folder);

    platform::Platform& real = platform::realPlatform();
    CountingConsole console;
    platform::Platform platform{real.files, real.processes, console};
    platform::FileSystem& files = real.files;

    std::uint64_t names = 0;
    generateArchive(files, "source.bin", archiveMiB * kMiB, &names);
    std::printf("archive: %zu MiB, %llu names of the swap pair, %s\n", archiveMiB,
                static_cast<unsigned long long>(names), folder.string().c_str());
    const std::size_t peakBefore = platform::peakMemoryOfThisProcess();

    // The copy and the step each read a file that was just written and write a new one beside
    // it, so that both meet the same amount of unwritten data in the system's file cache (which
    // otherwise slows whichever comes later). Their order alternates by round; the best time of
    // each counts.
    struct Figures {
        double copy = 1e30;
        double step = 1e30;
        std::uint64_t dots = 0;
    };
    const installer::ArtArchiveStep* steps[] = {&installer::art01Step(), &installer::art02Step(),
                                                &installer::art03Step()};
    Figures figures[3];
    const int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        for (int s = 0; s < 3; ++s) {
            const installer::ArtArchiveStep& step = *steps[s];
            Figures& figure = figures[s];
            plainCopy(files, "source.bin", step.archive);
            auto timeCopy = [&] {
                const Clock::time_point start = Clock::now();
                plainCopy(files, step.archive, "copy.bin");
                figure.copy = std::min(figure.copy, secondsSince(start));
                files.deleteFile("copy.bin");
            };
            auto timeStep = [&] {
                installer::InstallerContext context(platform);
                console.dots = 0;
                const Clock::time_point start = Clock::now();
                installer::swapArtArchive(context, step);
                figure.step = std::min(figure.step, secondsSince(start));
                figure.dots = console.dots;
                files.deleteFile(step.backup);
            };
            if (round % 2 == 0) {
                timeCopy();
                timeStep();
            } else {
                timeStep();
                timeCopy();
            }
            files.deleteFile(step.archive);
        }
    }
    const std::size_t peakAfter = platform::peakMemoryOfThisProcess();

    // The reference on a slice: it is far too slow for the whole archive.
    {
        std::ifstream in("source.bin", std::ios::binary);
        std::ofstream out("slice.bin", std::ios::binary);
        std::vector<char> buffer(kMiB);
        for (std::size_t i = 0; i < sliceMiB; ++i) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            out.write(buffer.data(), in.gcount());
        }
    }
    double referenceSeconds = 0;
    {
        std::ifstream in("slice.bin", std::ios::binary);
        std::ofstream out("slice.out", std::ios::binary);
        const Clock::time_point start = Clock::now();
        arttest::referenceArtCopy(*steps[0], in, out);
        out.flush();
        referenceSeconds = secondsSince(start);
    }
    const double referenceScaled =
        referenceSeconds * static_cast<double>(archiveMiB) / static_cast<double>(sliceMiB);

    std::printf("%-11s %9s %9s %7s %10s %8s\n", "step", "copy s", "step s", "step/cp", "MiB/s",
                "dots");
    for (int s = 0; s < 3; ++s) {
        std::printf("%-11s %9.3f %9.3f %7.2f %10.0f %8llu\n", steps[s]->archive, figures[s].copy,
                    figures[s].step, figures[s].step / figures[s].copy,
                    static_cast<double>(archiveMiB) / figures[s].step,
                    static_cast<unsigned long long>(figures[s].dots));
    }
    std::printf("reference loop (art_01) on a %zu MiB slice: %.3f s, scaled to %zu MiB: %.1f s\n",
                sliceMiB, referenceSeconds, archiveMiB, referenceScaled);
    std::printf("step art_01 is %.1f times faster than the reference loop\n",
                referenceScaled / figures[0].step);
    std::printf(
        "peak memory of the process: %.1f MiB after generating, %.1f MiB after the "
        "copies and steps (%.1f MiB more)\n",
        mib(peakBefore), mib(peakAfter), mib(peakAfter - peakBefore));

    fs::current_path(home);
    fs::remove_all(folder);
    return 0;
}
