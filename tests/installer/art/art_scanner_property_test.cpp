#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "block_scan.h"
#include "installer/art_rules.h"
#include "reference_art_scanner.h"

namespace {

using installer::ArtArchiveStep;

const std::vector<const ArtArchiveStep*>& allSteps() {
    static const std::vector<const ArtArchiveStep*> steps{
        &installer::art01Step(), &installer::art02Step(), &installer::art03Step()};
    return steps;
}

// Every name of every step, and what comes close to one: each name cut short, with its last
// byte changed, with its first letter in capitals.
std::vector<std::string> tokens() {
    std::vector<std::string> result;
    for (const ArtArchiveStep* step : allSteps()) {
        for (const installer::ArtRule& rule : step->rules) {
            const std::string name(rule.name);
            result.push_back(name);
            for (std::size_t length = 1; length < name.size(); ++length) {
                result.push_back(name.substr(0, length));
            }
            std::string changed = name;
            changed.back() = static_cast<char>(changed.back() ^ 0x01);
            result.push_back(changed);
            std::string capital = name;
            capital[0] = static_cast<char>(capital[0] & ~0x20);
            result.push_back(capital);
        }
    }
    return result;
}

// Tiny blocks, where a name spans several of them, and blocks around the quick test's 64.
const std::vector<std::size_t>& blockSizes() {
    static const std::vector<std::size_t> sizes{1,  2,  3,  4,  5,   6,   7,   8,  9,
                                                10, 11, 12, 13, 14,  15,  16,  17, 31,
                                                63, 64, 65, 66, 127, 128, 129, 130};
    return sizes;
}

// Filler that is rich in trigger bytes and name letters, with arbitrary bytes among them.
std::string filler(std::mt19937& random, std::size_t count) {
    static const std::string letters = "cgsn\\ountry_4134.aimrdelptxCG";
    std::string result;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t pick = random();
        result +=
            (pick & 3) == 0 ? static_cast<char>(pick >> 8) : letters[(pick >> 8) % letters.size()];
    }
    return result;
}

void expectSameAsReference(const std::string& backup, const std::string& what,
                           const std::vector<std::size_t>& sizes) {
    for (const ArtArchiveStep* step : allSteps()) {
        const arttest::ScanResult expected = arttest::referenceScan(*step, backup);
        for (std::size_t blockSize : sizes) {
            for (bool wide : {true, false}) {
                const arttest::ScanResult actual =
                    arttest::blockScan(*step, backup, blockSize, wide);
                ASSERT_EQ(actual.bytes, expected.bytes)
                    << what << ", " << step->archive << ", blocks of " << blockSize
                    << (wide ? ", wide" : ", portable");
                ASSERT_EQ(actual.dots, expected.dots)
                    << what << ", " << step->archive << ", blocks of " << blockSize
                    << (wide ? ", wide" : ", portable");
            }
        }
    }
}

// Every token starting at, ending at and straddling the first boundary of every block size
// (for blocks shorter than the token, the first boundary it reaches), followed by more bytes
// or cut off by the end of the backup.
TEST(ArtScannerProperty, TokensAtAndAcrossEveryBoundaryMatchTheReference) {
    std::mt19937 random(7);
    for (const std::string& token : tokens()) {
        for (std::size_t blockSize : blockSizes()) {
            for (std::size_t before = 0; before <= token.size(); ++before) {
                const std::size_t blocks =
                    std::max<std::size_t>(1, (before + blockSize - 1) / blockSize);
                const std::string head = filler(random, blocks * blockSize - before);
                const std::string what =
                    "token '" + token + "' " + std::to_string(before) + " bytes before a boundary";
                expectSameAsReference(head + token + filler(random, 20), what, {blockSize});
                expectSameAsReference(head + token, what + ", ending the backup", {blockSize});
            }
        }
    }
}

// Steps whose names begin in every way the quick test groups them: up to four different first
// two bytes, sharing their first byte or not.
const std::vector<installer::ArtArchiveStep>& stepsOfEveryGrouping() {
    using installer::ArtRule;
    static const std::vector<installer::ArtArchiveStep> steps{
        {"a", "b", {{'k', "ka1", "ka2"}, {'k', "ka2", "ka1"}}, false},
        {"a", "b", {{'k', "ka1", "kb1"}, {'k', "kb1", "kc1"}, {'k', "kc1", "ka1"}}, true},
        {"a", "b", {{'k', "ka1", "mb1"}, {'m', "mb1", "ka1"}, {'q', "qq", "qq"}}, false},
        {"a",
         "b",
         {{'k', "ka", "kb"}, {'k', "kb", "ka"}, {'m', "ma", "mb"}, {'m', "mb", "ma"}},
         false},
        {"a",
         "b",
         {{'k', "ka", "kb"}, {'k', "kb", "kc"}, {'k', "kc", "kd"}, {'k', "kd", "ka"}},
         false},
        {"a",
         "b",
         {{'k', "ka", "kb"}, {'k', "kb", "ka"}, {'m', "ma", "qa"}, {'q', "qa", "ma"}},
         false},
        {"a",
         "b",
         {{'k', "ka", "mb"}, {'m', "mb", "qc"}, {'q', "qc", "rd"}, {'r', "rd", "ka"}},
         false},
        {"a",
         "b",
         {{'k', "ka", "kb"}, {'k', "kb", "kc"}, {'k', "kc", "ma"}, {'m', "ma", "ka"}},
         false},
    };
    return steps;
}

// Each name alone among bytes that begin none, at every offset from the start of the quick
// test's blocks and pairs of them: where nothing else stops the scanner, only the quick test
// finds it.
TEST(ArtScannerProperty, ANameAmongOtherBytesIsFoundAtEveryOffset) {
    std::vector<const ArtArchiveStep*> steps = allSteps();
    for (const ArtArchiveStep& step : stepsOfEveryGrouping()) {
        steps.push_back(&step);
    }
    for (const ArtArchiveStep* step : steps) {
        for (const installer::ArtRule& rule : step->rules) {
            for (std::size_t offset = 0; offset < 300; ++offset) {
                const std::string backup =
                    std::string(offset, 'x') + std::string(rule.name) + std::string(200, 'x');
                const arttest::ScanResult expected = arttest::referenceScan(*step, backup);
                for (bool wide : {true, false}) {
                    const arttest::ScanResult actual =
                        arttest::blockScan(*step, backup, 4096, wide);
                    ASSERT_EQ(actual.bytes, expected.bytes)
                        << step->rules.size() << " rules, '" << rule.name << "' at " << offset
                        << (wide ? ", wide" : ", portable");
                    ASSERT_EQ(actual.dots, expected.dots) << rule.name << " at " << offset;
                }
            }
        }
    }
}

TEST(ArtScannerProperty, RandomMixesOfTokensAndFillerMatchTheReference) {
    const std::vector<std::string> all = tokens();
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        std::string backup;
        const std::size_t pieces = random() % 40;
        for (std::size_t i = 0; i < pieces; ++i) {
            backup +=
                (random() & 1) != 0 ? all[random() % all.size()] : filler(random, random() % 16);
        }
        expectSameAsReference(backup, "round " + std::to_string(round), blockSizes());
    }
}

}  // namespace
