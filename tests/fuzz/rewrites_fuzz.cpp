// The country file rewriter over arbitrary file contents, on real files in a private folder. The
// first byte picks the club rewrite, the player rewrite or the sweep over a folder; the second,
// in a sweep, the file's name (its low three bits), and with its high bit a long first line that
// puts the end of the rewriter's first 64 KiB read into the fuzzed bytes. What must hold
// (RewriteError is allowed, but then the file is unchanged):
// - club rewrite: it only exchanges whole lines "34" and "41", at places found by lines it never
//   changes, and cuts no line short but may add empty ones where a club runs past the end; so
//   twice gives the input with CR LF line ends plus those empty lines, and thrice gives once;
// - player rewrite: it only turns "3" into "2", as many times as it reports; a second run
//   changes nothing;
// - sweep: each file as the club and player rewrites leave it, by its name; other files and
//   names that only look alike stay as they are; no new copy is left behind;
// - over the fuzzed bytes, each choice of rewrites gives through the reader's block path what it
//   gives line by line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "block_path_check.h"
#include "fuzz_check.h"
#include "platform/platform.h"
#include "reference_lines.h"
#include "rewriter/country_file_lines.h"
#include "rewriter/country_file_rewriter.h"

namespace {

namespace fs = std::filesystem;

std::string& privateFolder() {
    static std::string folder;
    return folder;
}

void removePrivateFolder() {
    std::error_code ignored;
    fs::remove_all(privateFolder(), ignored);
}

// Made once per process and made the current folder: the rewriter works on bare file names.
void enterPrivateFolder() {
    if (!privateFolder().empty()) {
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "pellox-fuzz-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    privateFolder() = pattern;
    fs::current_path(pattern);
    std::atexit(removePrivateFolder);
}

void emptyFolder() {
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        fs::remove_all(entry.path());
    }
}

void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    FUZZ_CHECK(out.good());
}

std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    FUZZ_CHECK(in.good());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> folderNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class CountingSink : public rewriter::ProgressSink {
  public:
    void ReportFileStart(const std::string&) override { ++starts; }
    void ReportFileResult(const std::string& text) override {
        // "\r" + name + ": " + count + five blanks
        const std::size_t colon = text.rfind(": ");
        FUZZ_CHECK(colon != std::string::npos);
        changed += std::stoll(text.substr(colon + 2));
        ++results;
    }
    int starts = 0;
    int results = 0;
    long long changed = 0;
};

const char* const kFileName = "country34.sav";

// Runs `rewrite` on the file; false, with the file unchanged, when it throws RewriteError.
template <class Rewrite>
bool rewriteFile(const std::string& name, Rewrite rewrite) {
    const std::string before = readFile(name);
    try {
        rewrite();
    } catch (const rewriter::RewriteError&) {
        FUZZ_CHECK(readFile(name) == before);
        return false;
    }
    FUZZ_CHECK(folderNames() == std::vector<std::string>{name});
    return true;
}

bool clubRewrite(const std::string& name) {
    return rewriteFile(name,
                       [&] { rewriter::RewriteClubIndex(platform::realPlatform().files, name); });
}

bool playerRewrite(const std::string& name, CountingSink& sink) {
    return rewriteFile(
        name, [&] { rewriter::RewritePlayerIndex(platform::realPlatform().files, name, sink); });
}

bool isSwapPair(const std::string& a, const std::string& b) {
    return (a == "34" && b == "41") || (a == "41" && b == "34");
}

void checkClubRewrite(const std::string& input) {
    writeFile(kFileName, input);
    if (!clubRewrite(kFileName)) {
        return;
    }
    const std::string once = readFile(kFileName);
    if (!clubRewrite(kFileName)) {
        return;
    }
    const std::string twice = readFile(kFileName);
    if (!clubRewrite(kFileName)) {
        return;
    }
    const std::string thrice = readFile(kFileName);

    const std::vector<std::string> inputLines = fuzzref::splitLines(input);
    const std::vector<std::string> onceLines = fuzzref::splitLines(once);
    const std::vector<std::string> twiceLines = fuzzref::splitLines(twice);
    FUZZ_CHECK(onceLines.size() >= inputLines.size());
    FUZZ_CHECK(!onceLines.empty());  // even an empty file gets its first line
    // The empty lines the first run added past the end, each with its CR LF.
    std::string addedLines;
    for (std::size_t i = inputLines.size(); i < onceLines.size(); ++i) {
        addedLines += "\r\n";
    }
    FUZZ_CHECK(twice == fuzzref::normalised(input) + addedLines);
    FUZZ_CHECK(twiceLines.size() == onceLines.size());
    for (std::size_t i = 0; i < onceLines.size(); ++i) {
        FUZZ_CHECK(onceLines[i] == twiceLines[i] || isSwapPair(onceLines[i], twiceLines[i]));
    }
    FUZZ_CHECK(thrice == once);
}

void checkPlayerRewrite(const std::string& input) {
    writeFile(kFileName, input);
    CountingSink first;
    if (!playerRewrite(kFileName, first)) {
        return;
    }
    FUZZ_CHECK(first.starts == 1 && first.results == 1);
    const std::string once = readFile(kFileName);
    const std::vector<std::string> inputLines = fuzzref::splitLines(input);
    const std::vector<std::string> onceLines = fuzzref::splitLines(once);
    FUZZ_CHECK(once == fuzzref::joinLines(onceLines));
    FUZZ_CHECK(onceLines.size() >= inputLines.size());
    long long changed = 0;
    for (std::size_t i = 0; i < onceLines.size(); ++i) {
        if (i >= inputLines.size()) {
            FUZZ_CHECK(onceLines[i].empty());
        } else if (onceLines[i] != inputLines[i]) {
            FUZZ_CHECK(inputLines[i] == "3" && onceLines[i] == "2");
            ++changed;
        }
    }
    FUZZ_CHECK(changed == first.changed);

    CountingSink second;
    if (!playerRewrite(kFileName, second)) {
        return;
    }
    FUZZ_CHECK(readFile(kFileName) == once);
    FUZZ_CHECK(second.changed == 0);
}

// Names the sweep takes, and names that only look like them.
const std::vector<std::string>& sweepNames() {
    static const std::vector<std::string> names{"country34.sav",  "country41.sav", "country7.sav",
                                                "Country12.sav",  "country.sav",   "COUNTRY8.SAV",
                                                "country34.savx", "xcountry41.sav"};
    return names;
}

void checkSweep(const std::string& name, const std::string& input) {
    const bool clubs = name == "country34.sav" || name == "country41.sav";
    const bool players =
        clubs || name == "country7.sav" || name == "Country12.sav" || name == "country.sav";

    writeFile(name, input);
    CountingSink swept;
    if (!rewriteFile(name,
                     [&] { rewriter::SweepCountryFiles(platform::realPlatform().files, swept); })) {
        return;
    }
    const std::string result = readFile(name);
    FUZZ_CHECK(swept.results == (players ? 1 : 0));

    // The same file through the rewrites the sweep should have chosen for it.
    writeFile(name, input);
    CountingSink direct;
    if (clubs && !clubRewrite(name)) {
        return;
    }
    if (players && !playerRewrite(name, direct)) {
        return;
    }
    FUZZ_CHECK(readFile(name) == result);
    FUZZ_CHECK(direct.changed == swept.changed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    enterPrivateFolder();
    emptyFolder();
    std::string input(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto rewrite = static_cast<rewriter::Rewrite>(data[0] % 3);
    checkBlockPath(input, [rewrite] { return rewriter::CountryFileLines(rewrite); });
    if ((data[1] & 0x80) != 0) {
        const std::size_t kFirstRead = 64 * 1024;
        input = std::string(kFirstRead - 2 - (data[1] >> 3 & 0x0F), 'f') + "\r\n" + input;
    }
    switch (data[0] % 3) {
        case 0:
            checkClubRewrite(input);
            break;
        case 1:
            checkPlayerRewrite(input);
            break;
        default:
            checkSweep(sweepNames()[data[1] % sweepNames().size()], input);
            break;
    }
    return 0;
}
