/*
 * Runs hand-written backups through two art archive scanners, a plain reference loop and one that
 * works block by block, and holds both to the same expected bytes and dot counts. cases() builds
 * the one table that both table tests walk, and the block scanner repeats each row at several
 * block sizes, so that names get cut by block boundaries. The last test needs no table: it feeds a
 * scan's output back into the same step and expects the first text again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_scan.h"
#include "installer/art_rules.h"
#include "reference_art_scanner.h"

namespace {

using installer::ArtArchiveStep;

struct Case {
    const char* what;
    // A reference, so the step has to outlive the vector that cases() returns.
    const ArtArchiveStep& step;
    // A std::string with an explicit length, because the row with binary bytes holds zeros that
    // would end a C string.
    std::string backup;
    std::string archive;     // expected output
    // One dot for each name replaced and, for art_01 alone, one more at every 1,000,000th pass.
    std::uint64_t dots = 0;  // expected dots of the copy loop
};

std::string filler(std::size_t count) {
    return std::string(count, 'x');
}

std::vector<Case> cases() {
    const ArtArchiveStep& art01 = installer::art01Step();
    const ArtArchiveStep& art02 = installer::art02Step();
    const ArtArchiveStep& art03 = installer::art03Step();
    // In the row "a name is one pass", 999,989 filler bytes, one name and the end make 999,991
    // passes, so the single dot is the name's. Counting the name's 10 bytes singly would reach
    // 1,000,000 passes and give a second dot.
    return {
        {"empty archive", art01, "", "", 0},
        {"c before a name", art01, "cccountry_41", "cccountry_34", 1},
        {"both directions in one scan", art01, "country_41country_34", "country_34country_41", 2},
        {"9-byte names", art01, "country41 country34", "country34 country41", 2},
        {"byte after a 9-byte name is copied", art01, "country41_", "country34_", 1},
        {"byte after a 9-byte name starts a name", art01, "country41g41", "country34g34", 2},
        {"near miss", art01, "country_4x country_3 countr", "country_4x country_3 countr", 0},
        {"case matters", art01, "Country_41 G41", "Country_41 G41", 0},
        {"inside a longer word", art01, "bigg41.tga gg34", "bigg34.tga gg41", 2},
        {"name ends the archive", art01, "abc country41", "abc country34", 1},
        {"10-byte name cut by the end", art01, "ab country_4", "ab country_4", 0},
        {"tail after a trigger kept", art01, "xxcou", "xxcou", 0},
        {"lone trigger at the end", art01, "xg", "xg", 0},
        {"binary bytes around names", art01, std::string("\0g41\xff\0", 6),
         std::string("\0g34\xff\0", 6), 1},
        {"grows by 2 a name", art02, "[sanmarino.]", "[niederlande.]", 1},
        {"shrinks by 2 a name", art02, "[niederlande.]", "[sanmarino.]", 1},
        {"length-changing pair, both ways", art02, "niederlande.sanmarino.nn",
         "sanmarino.niederlande.nn", 2},
        {"names without their dot", art02, "sanmarino niederlande", "sanmarino niederlande", 0},
        {"n before a name", art02, "nniederlande.", "nsanmarino.", 1},
        {"longest name cut by the end", art02, "niederlande", "niederlande", 0},
        {"backslash names", art03, "a\\41.tpi\\\\34.tpi", "a\\34.tpi\\\\41.tpi", 2},
        {"backslash near miss at the end", art03, "\\41.tp", "\\41.tp", 0},
        // The counter counts passes, not bytes, and the pass that meets the end counts too.
        {"999,998 passes: no counter dot", art01, filler(999997), filler(999997), 0},
        {"1,000,000th pass meets the end", art01, filler(999999), filler(999999), 1},
        {"two million passes", art01, filler(1999999), filler(1999999), 2},
        {"a name is one pass", art01, filler(999989) + "country_41", filler(999989) + "country_34",
         1},
        {"only art_01 counts passes", art02, filler(999999), filler(999999), 0},
    };
}

// The reference itself is held to the table first: the property test trusts it.
TEST(ArtScannerCases, ReferenceLoopGivesTheExpectedBytesAndDots) {
    for (const Case& c : cases()) {
        const arttest::ScanResult result = arttest::referenceScan(c.step, c.backup);
        EXPECT_EQ(result.bytes, c.archive) << c.what;
        EXPECT_EQ(result.dots, c.dots) << c.what;
    }
}

TEST(ArtScannerCases, BlockScannerGivesTheExpectedBytesAndDotsForAnyBlockSize) {
    for (const Case& c : cases()) {
        const bool large = c.backup.size() > 1000;
        // The sizes 11, 12 and 13 lie around the longest name, the 12 bytes of "niederlande."; 1
        // << 20 holds each short backup in one block. The rows of about a million bytes skip the
        // tiny sizes, since blocks of 1 would mean up to two million blocks a scan.
        const std::vector<std::size_t> blockSizes =
            large ? std::vector<std::size_t>{1000, 4096, 1 << 20}
                  : std::vector<std::size_t>{1, 2, 3, 5, 7, 11, 12, 13, 64, 1 << 20};
        for (std::size_t blockSize : blockSizes) {
            const arttest::ScanResult result = arttest::blockScan(c.step, c.backup, blockSize);
            EXPECT_EQ(result.bytes, c.archive) << c.what << ", blocks of " << blockSize;
            EXPECT_EQ(result.dots, c.dots) << c.what << ", blocks of " << blockSize;
        }
    }
}

TEST(ArtScannerCases, EveryStepUndoesItself) {
    // Holds names of all three steps, so each step finds something to swap, and ends with stray
    // first letters that must come through unchanged.
    const std::string mixed =
        "country_41country34g41g34sanmarino.niederlande.\\41.tpi\\34.tpi cg sn \\ end";
    for (const ArtArchiveStep* step :
         {&installer::art01Step(), &installer::art02Step(), &installer::art03Step()}) {
        const std::string once = arttest::blockScan(*step, mixed, 1 << 20).bytes;
        // Without this check a scanner that merely copied its input would pass the one below.
        EXPECT_NE(once, mixed) << step->archive;
        EXPECT_EQ(arttest::blockScan(*step, once, 1 << 20).bytes, mixed) << step->archive;
    }
}

}  // namespace
