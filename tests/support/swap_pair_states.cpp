#include "tests/support/swap_pair_states.h"

#include <string>
#include <utility>

#include "installer/country_number_sweep.h"

namespace testsupport {
namespace {

const char* const kPair[] = {"database/country34.sav", "database/country41.sav"};

// The exchange writes each of the two files from the other one's content: a run that stopped
// half-way keeps one country's data, already exchanged, under the other's name.
Snapshot withPairExchanged(Snapshot snapshot) {
    std::swap(snapshot[kPair[0]], snapshot[kPair[1]]);
    return snapshot;
}

// The country number sweep over the two files alone.
Snapshot withPairSwept(Snapshot snapshot) {
    for (const char* path : kPair) {
        std::string swept;
        installer::CountryNumberLines rule;
        const std::string& text = snapshot[path];
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            end = end == std::string::npos ? text.size() : end + 1;
            std::string line = text.substr(start, end - start);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
                line.pop_back();
            }
            rule.rewrite(line);
            swept += line + "\r\n";
            start = end;
        }
        snapshot[path] = swept;
    }
    return snapshot;
}

}  // namespace

std::vector<Snapshot> swapPairStates(const Snapshot& from, const Snapshot& to) {
    return {withPairExchanged(to), withPairSwept(from), withPairSwept(to),
            withPairSwept(withPairExchanged(to))};
}

}  // namespace testsupport
