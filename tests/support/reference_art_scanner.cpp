/*
 * Copies an archive byte by byte while exchanging names listed in the step's rules, and counts the
 * progress dots. A byte that triggers no rule is copied straight away; otherwise the following
 * bytes are read ahead and compared with the rules in order. The input must be seekable, because
 * each look-ahead is followed by a jump to where the next pass starts.
 */
#include "reference_art_scanner.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace arttest {

std::uint64_t referenceArtCopy(const installer::ArtArchiveStep& step, std::istream& backup,
                               std::ostream& archive) {
    std::uint64_t dots = 0;
    std::int32_t progressCounter = 0;
    char lookAhead[12];
    for (;;) {
        // The pass that meets the end of the input is counted too, since the counter moves before
        // the byte is read.
        if (step.dotPerMillionPasses && ++progressCounter == installer::kPassesPerProgressDot) {
            ++dots;
            progressCounter = 0;
        }
        const int byte = backup.get();
        if (byte == std::char_traits<char>::eof()) {
            break;
        }
        lookAhead[0] = static_cast<char>(byte);
        // Bytes examined after a trigger: the trigger's longest name minus one.
        int lookAheadLength = -1;
        for (const installer::ArtRule& rule : step.rules) {
            if (rule.trigger == lookAhead[0]) {
                lookAheadLength = std::max(lookAheadLength, static_cast<int>(rule.name.size()) - 1);
            }
        }
        if (lookAheadLength < 0) {
            archive.put(lookAhead[0]);
            continue;
        }
        const std::streamoff saved = backup.tellg();
        backup.read(lookAhead + 1, lookAheadLength);
        const auto read = static_cast<std::size_t>(backup.gcount());
        backup.clear();  // a look-ahead cut short by the end is no reason to stop
        const installer::ArtRule* match = nullptr;
        // The first matching rule in the step's order wins, even if a later one has a longer name.
        // Names reaching past the bytes actually read are skipped, so stale buffer contents are
        // never compared.
        for (const installer::ArtRule& rule : step.rules) {
            if (rule.trigger == lookAhead[0] && rule.name.size() <= read + 1 &&
                std::memcmp(lookAhead, rule.name.data(), rule.name.size()) == 0) {
                match = &rule;
                break;
            }
        }
        if (match != nullptr) {
            ++dots;
            archive.write(match->partner.data(),
                          static_cast<std::streamsize>(match->partner.size()));
            // `saved` is already one past the trigger: for a 5-byte name at offset 0 it is 1, and
            // 1 + 5 - 1 resumes at 5.
            backup.seekg(saved + static_cast<std::streamoff>(match->name.size()) - 1);
        } else {
            // Only the trigger byte is written, so the bytes looked at ahead can start a match
            // themselves.
            archive.put(lookAhead[0]);
            backup.seekg(saved);
        }
    }
    return dots;
}

ScanResult referenceScan(const installer::ArtArchiveStep& step, const std::string& backup) {
    std::istringstream in(backup, std::ios::binary);
    std::ostringstream out(std::ios::binary);
    ScanResult result;
    result.dots = referenceArtCopy(step, in, out);
    result.bytes = out.str();
    return result;
}

}  // namespace arttest
