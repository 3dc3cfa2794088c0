// The journal reader over any bytes, split into lines as the programs read them: a journal it
// accepts names only paths inside the game folder, no side file is its own live file, and its
// lines read back to the same journal.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "journal/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }

    journal::Journal found;
    if (journal::parseJournal(lines, found) != journal::Verdict::ours) {
        return 0;
    }
    for (const journal::SideFile& side : found.sides) {
        FUZZ_CHECK(journal::isPathInsideFolder(side.live));
        FUZZ_CHECK(journal::isPathInsideFolder(side.side));
        FUZZ_CHECK(side.live != side.side);
    }
    for (const std::string& child : found.children) {
        FUZZ_CHECK(journal::isPathInsideFolder(child));
    }
    if (found.planned) {
        std::vector<std::string> again = journal::planLines(found);
        for (const std::string& mark : found.reached) {
            again.push_back(journal::markLine(mark));
        }
        journal::Journal reread;
        FUZZ_CHECK(journal::parseJournal(again, reread) == journal::Verdict::ours);
        FUZZ_CHECK(reread.program == found.program && reread.facts == found.facts &&
                   reread.children == found.children && reread.sides == found.sides &&
                   reread.planned && reread.reached == found.reached);
    }
    return 0;
}
