#pragma once

#include <string_view>
#include <vector>

namespace installer {

// One exchange in an art archive: wherever `name` starts, `partner` is written instead.
struct ArtRule {
    char trigger;  // the name's first byte
    std::string_view name;
    std::string_view partner;
};

// What one art archive step does: which archive, which backup, which exchanges (tested in this
// order at every offset, the first that matches wins) and whether it shows a dot for every
// million passes of its copy loop.
struct ArtArchiveStep {
    const char* archive;
    const char* backup;
    std::vector<ArtRule> rules;
    bool dotPerMillionPasses;
};

// A pass copies one byte or exchanges one whole name; the last pass is the one that meets the
// end of the backup.
constexpr int kPassesPerProgressDot = 1000000;

const ArtArchiveStep& art01Step();
const ArtArchiveStep& art02Step();
const ArtArchiveStep& art03Step();

}  // namespace installer
