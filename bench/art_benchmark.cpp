// Times the art archive steps against a plain copy of the same bytes, in paired rounds, and
// against the one-byte-a-pass reference loop, and shows the step's peak memory.
//
//   art_benchmark [art_01 MiB, default 512] [art_02 MiB, 64] [art_03 MiB, 64] [rounds, 6]
//                 [reference slice MiB, 16]

#include <algorithm>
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
#include "paired_runs.h"
#include "plain_copy.h"
#include "platform/platform.h"
#include "reference_art_scanner.h"
#include "testing/child_process.h"

namespace {

namespace fs = std::filesystem;

// The shift gives an int, 1048576, which is converted to std::size_t so that sizes multiplied by
// it are computed in that type.
constexpr std::size_t kMiB = 1 << 20;

// Stands in for the real console while a step is timed. It keeps only the number of dots in the
// text written to it and drops the rest, so showing progress on a terminal adds nothing to the
// figures. Error text still reaches stderr.
class CountingConsole : public platform::Console {
  public:
    void write(std::string_view text) override {
        // The count adds up over calls, since a step may write its dots in several pieces; main
        // sets it back to 0 before each run.
        dots += static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '.'));
    }
    void writeError(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
    bool readLine(std::string&) override { return false; }
    void showMessage(const std::string&, platform::MessageKind) override {}
    std::uint64_t dots = 0;
};

// The cast comes before the division, so fractions survive: 1572864 bytes give 1.5.
double mib(std::size_t bytes) {
    return static_cast<double>(bytes) / kMiB;
}

// The fallback applies only where the argument is absent. Text that is not a number reads as 0,
// which main answers with the usage message if it was meant as an archive size.
std::size_t argument(int argc, char** argv, int index, std::size_t fallback) {
    return argc > index ? std::strtoul(argv[index], nullptr, 10) : fallback;
}

// Which names of the swap pair an archive holds: scattered over its directories, or only one
// "sanmarino." at its start, so that every byte after it goes out 2 bytes further on than it lay.
enum class SwapNames { scattered, oneGrowingFirst };

// Packed art: mostly arbitrary bytes (compressed pictures), which hold every trigger byte now
// and then, and every MiB a directory of file names.
void generateArchive(platform::FileSystem& files, const std::string& path, std::size_t bytes,
                     SwapNames swapNames, std::uint64_t* names) {
    static const char* const kNames[] = {"country_41", "country_34", "country41",  "country34",
                                         "g41",        "g34",        "sanmarino.", "niederlande.",
                                         "\\41.tpi",   "\\34.tpi"};
    static const char* const kOthers[] = {"country_12", "country7",  "g12",     "spain.",
                                          "\\12.tpi",   "country_4", "gallery", "stadium"};
    platform::Status failure;
    auto out = files.openForWriting(path, &failure);
    if (!out) {
        bench::fail("cannot create " + path + ": " + failure.why);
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
            if (swapNames == SwapNames::oneGrowingFirst && written == 0) {
                directory = "sanmarino.";
                *names += 1;
            }
            while (directory.size() < 4000) {
                const bool swapped = swapNames == SwapNames::scattered && random() % 8 == 0;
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
            bench::fail("cannot write " + path);
        }
    }
    if (!out->close()) {
        bench::fail("cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t sizes[3] = {argument(argc, argv, 1, 512), argument(argc, argv, 2, 64),
                                  argument(argc, argv, 3, 64)};
    const int rounds = bench::evenRounds(static_cast<int>(argument(argc, argv, 4, 6)));
    const std::size_t sliceMiB = std::max<std::size_t>(1, argument(argc, argv, 5, 16));
    if (sizes[0] == 0 || sizes[1] == 0 || sizes[2] == 0) {
        std::fprintf(stderr,
                     "usage: art_benchmark [art_01 MiB] [art_02 MiB] [art_03 MiB] "
                     "[rounds] [reference slice MiB]\n");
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

    // The three archives of an install, then art_02 once more as a game may hold it: a name that
    // grows it early, the rest unchanged.
    struct Archive {
        const installer::ArtArchiveStep* step;
        std::string name;
        std::size_t mib;
        SwapNames swapNames;
    };
    const Archive archives[] = {
        {&installer::art01Step(), "art_01.big", sizes[0], SwapNames::scattered},
        {&installer::art02Step(), "art_02.big", sizes[1], SwapNames::scattered},
        {&installer::art03Step(), "art_03.big", sizes[2], SwapNames::scattered},
        {&installer::art02Step(), "art_02.big, one name at its start", sizes[1],
         SwapNames::oneGrowingFirst}};
    constexpr int kInAnInstall = 3;
    constexpr int kArchives = 4;
    std::uint64_t names = 0;
    for (int s = 0; s < kArchives; ++s) {
        generateArchive(files, "source" + std::to_string(s) + ".bin", archives[s].mib * kMiB,
                        archives[s].swapNames, &names);
    }
    std::printf("archives: %zu + %zu + %zu MiB, %llu names of the swap pair, %s\n", sizes[0],
                sizes[1], sizes[2], static_cast<unsigned long long>(names),
                folder.string().c_str());
    const std::size_t peakBefore = platform::peakMemoryOfThisProcess();

    // Each step and its copy read the archive just written by the round's preparation and write
    // a new file beside it.
    std::vector<bench::PairedRuns> figures;
    for (const Archive& archive : archives) {
        figures.emplace_back(archive.name);
    }
    bench::PairedRuns whole("all three archives, as an install runs them");
    std::uint64_t dots[kArchives] = {0, 0, 0, 0};
    for (int round = 0; round < rounds; ++round) {
        bench::Timing copySum{0, 0, 0};
        bench::Timing stepSum{0, 0, 0};
        for (int s = 0; s < kArchives; ++s) {
            const installer::ArtArchiveStep& step = *archives[s].step;
            bench::plainCopyFile(files, "source" + std::to_string(s) + ".bin", step.archive);
            figures[static_cast<std::size_t>(s)].round(
                bench::CpuOf::thisProcess,
                [&] { bench::plainCopyFile(files, step.archive, "copy.bin"); },
                [&] {
                    installer::InstallerContext context(platform);
                    console.dots = 0;
                    installer::swapArtArchive(context, step);
                    dots[s] = console.dots;
                });
            // Between rounds: a file that stays makes the next round's step fail and say so.
            (void)files.deleteFile("copy.bin");
            (void)files.deleteFile(step.backup);
            (void)files.deleteFile(step.archive);
            const bench::PairedRuns& last = figures[static_cast<std::size_t>(s)];
            const auto add = [](bench::Timing& sum, const bench::Timing& one) {
                sum.wall += one.wall;
                sum.cpu += one.cpu;
                sum.user += one.user;
            };
            if (s < kInAnInstall) {
                add(copySum, last.lastCopy());
                add(stepSum, last.lastProgram());
            }
        }
        whole.add(copySum, stepSum);
    }
    const std::size_t peakAfter = platform::peakMemoryOfThisProcess();

    // The reference on a slice of art_01: it is far too slow for a whole archive.
    const std::size_t slice = std::min(sliceMiB, sizes[0]);
    {
        std::ifstream in("source0.bin", std::ios::binary);
        std::ofstream out("slice.bin", std::ios::binary);
        std::vector<char> buffer(kMiB);
        for (std::size_t i = 0; i < slice; ++i) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            out.write(buffer.data(), in.gcount());
        }
    }
    const bench::Timing reference = bench::timeRun(bench::CpuOf::thisProcess, [&] {
        std::ifstream in("slice.bin", std::ios::binary);
        std::ofstream out("slice.out", std::ios::binary);
        arttest::referenceArtCopy(*archives[0].step, in, out);
        out.flush();
    });
    const double referenceScaled =
        reference.wall * static_cast<double>(sizes[0]) / static_cast<double>(slice);

    std::printf("program = the art archive step, copy = dd bs=1M of the same archive\n");
    for (int s = 0; s < kArchives; ++s) {
        figures[static_cast<std::size_t>(s)].print();
        std::printf("  %.0f MiB/s, %llu dots\n",
                    static_cast<double>(archives[s].mib) /
                        figures[static_cast<std::size_t>(s)].medianProgramWall(),
                    static_cast<unsigned long long>(dots[s]));
    }
    whole.print();
    std::printf(
        "reference loop (art_01) on a %zu MiB slice: %.3f s, scaled to %zu MiB: %.1f s, "
        "%.1f times the step\n",
        slice, reference.wall, sizes[0], referenceScaled,
        referenceScaled / figures[0].medianProgramWall());
    std::printf(
        "peak memory of the process: %.1f MiB after generating, %.1f MiB after the "
        "copies and steps (%.1f MiB more)\n",
        mib(peakBefore), mib(peakAfter), mib(peakAfter - peakBefore));

    fs::current_path(home);
    fs::remove_all(folder);
    return 0;
}
