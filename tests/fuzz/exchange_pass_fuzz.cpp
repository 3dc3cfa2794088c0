// The line rules of the country database exchange over arbitrary lines. What must hold:
// - a line without any of a pass's from-forms, and every opening or closing line, stays as it is;
// - a pass never changes which section a line stands in, so the other pass sees the same states;
// - a file that holds none of pass A's to-forms comes back unchanged from pass A and then pass B
//   (and the other way round): that is what makes an install undo itself;
// - over the file's bytes, the reader's block path gives what the pass gives line by line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "block_path_check.h"
#include "fuzz_check.h"
#include "installer/country_database_exchange.h"
#include "reference_lines.h"

namespace {

using installer::ExchangeForms;
using installer::ExchangePassLines;
using installer::SectionState;

bool holds(const std::string& line, std::string_view form) {
    return line.find(form) != std::string::npos;
}

// The pair code is part of the comma form, so it stands for both.
bool holdsFromForm(const std::string& line, const ExchangeForms& forms) {
    return holds(line, forms.pairFrom) || holds(line, forms.braceFrom) ||
           holds(line, forms.poolFrom);
}

bool holdsToForm(const std::string& line, const ExchangeForms& forms) {
    return holds(line, forms.pairTo) || holds(line, forms.braceTo) || holds(line, forms.poolTo);
}

struct PassResult {
    std::vector<std::string> lines;
    std::vector<SectionState> states;
};

PassResult runPass(const ExchangeForms& forms, const std::vector<std::string>& input) {
    ExchangePassLines pass(forms);
    PassResult result{input, {}};
    for (std::string& line : result.lines) {
        pass.rewrite(line);
        result.states.push_back(pass.state());
    }
    return result;
}

void checkOnePass(const ExchangeForms& forms, const std::vector<std::string>& input) {
    const PassResult once = runPass(forms, input);
    FUZZ_CHECK(once.lines.size() == input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (!holdsFromForm(input[i], forms) || (!input[i].empty() && input[i][0] == '%')) {
            FUZZ_CHECK(once.lines[i] == input[i]);
        }
    }
    // The same states over the rewritten lines, whichever pass reads them.
    FUZZ_CHECK(runPass(forms, once.lines).states == once.states);
    FUZZ_CHECK(
        runPass(&forms == &installer::kPassAForms ? installer::kPassBForms : installer::kPassAForms,
                once.lines)
            .states == once.states);
}

void checkRoundTrip(const ExchangeForms& first, const ExchangeForms& second,
                    const std::vector<std::string>& input) {
    for (const std::string& line : input) {
        if (holdsToForm(line, first)) {
            return;
        }
    }
    FUZZ_CHECK(runPass(second, runPass(first, input).lines).lines == input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = fuzzref::splitLines(bytes);
    checkOnePass(installer::kPassAForms, lines);
    checkOnePass(installer::kPassBForms, lines);
    checkRoundTrip(installer::kPassAForms, installer::kPassBForms, lines);
    checkRoundTrip(installer::kPassBForms, installer::kPassAForms, lines);
    for (const ExchangeForms* forms : {&installer::kPassAForms, &installer::kPassBForms}) {
        checkBlockPath(bytes, [forms] { return ExchangePassLines(*forms); });
    }
    return 0;
}
