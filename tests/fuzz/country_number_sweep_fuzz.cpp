// The country number sweep's line rule over arbitrary lines: it only exchanges whole lines "34"
// and "41", and where it does depends on opening and closing lines it never changes, so a second
// run over its output gives the input back. Over the input's bytes, the reader's block path gives
// what the rule gives line by line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "block_path_check.h"
#include "fuzz_check.h"
#include "installer/country_number_sweep.h"
#include "reference_lines.h"

namespace {

std::vector<std::string> sweep(std::vector<std::string> lines) {
    installer::CountryNumberLines rule;
    for (std::string& line : lines) {
        rule.rewrite(line);
    }
    return lines;
}

bool isSwapPair(const std::string& a, const std::string& b) {
    return (a == "34" && b == "41") || (a == "41" && b == "34");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> input = fuzzref::splitLines(bytes);
    const std::vector<std::string> once = sweep(input);
    FUZZ_CHECK(once.size() == input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        FUZZ_CHECK(once[i] == input[i] || isSwapPair(once[i], input[i]));
    }
    FUZZ_CHECK(sweep(once) == input);
    checkBlockPath(bytes, [] { return installer::CountryNumberLines(); });
    return 0;
}
