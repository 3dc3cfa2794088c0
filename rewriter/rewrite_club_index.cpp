#include <string>
#include <string_view>

#include "rewriter/country_file_rewriter.h"
#include "rewriter/new_copy.h"

namespace rewriter {

namespace {

// The country numbers of the line counted from a club's opening line that hold them.
constexpr int kLinesBeforeFirstCountry = 108;  // line 109 holds the first, line 111 the second

std::string_view exchangedCountry(std::string_view line) {
    if (line == "34") {
        return "41";
    }
    if (line == "41") {
        return "34";
    }
    return line;
}

}  // namespace

void RewriteClubIndex(platform::FileSystem& files, const std::string& fileName) {
    NewCopy copy(files, fileName);
    copy.passOn();  // the first line, an empty one for an empty file

    // Clubs are numbered 1, 2, 3, ... in file order; a section that is not the next one expected
    // is copied as ordinary lines, and so is everything after it. An opening line at the very
    // end has been written already.
    for (long long club = 1; copy.passOnThrough("%INDEX%CLUB" + std::to_string(club)); ++club) {
        copy.passOn(kLinesBeforeFirstCountry);
        copy.readNext();
        copy.write(exchangedCountry(copy.line()));  // line 109
        copy.passOn();                              // line 110
        copy.readNext();
        copy.write(exchangedCountry(copy.line()));  // line 111
    }
    copy.replaceOriginal();
}

}  // namespace rewriter
