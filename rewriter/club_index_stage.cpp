#include "rewriter/club_index_stage.h"

namespace rewriter {

namespace {

// Counted from a club's opening line: line 109 holds the first country number, 111 the second.
constexpr int kFirstCountryLine = 109;
constexpr int kSecondCountryLine = 111;

std::string openingLineOf(long long club) {
    return "%INDEX%CLUB" + std::to_string(club);
}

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

ClubIndexStage::ClubIndexStage(LineStage& next) : next_(next), openingLine_(openingLineOf(1)) {}

void ClubIndexStage::enterSectionIfOpening(std::string_view line) {
    if (line == openingLine_) {
        inSection_ = true;
        linesIntoSection_ = 0;
        openingLine_ = openingLineOf(++nextClub_);
    }
}

void ClubIndexStage::take(std::string_view line) {
    anyLine_ = true;
    if (!inSection_) {
        next_.take(line);
        enterSectionIfOpening(line);
        return;
    }
    ++linesIntoSection_;
    const bool countryLine =
        linesIntoSection_ == kFirstCountryLine || linesIntoSection_ == kSecondCountryLine;
    next_.take(countryLine ? exchangedCountry(line) : line);
    if (linesIntoSection_ == kSecondCountryLine) {
        // The search for the next club starts with this very line.
        inSection_ = false;
        enterSectionIfOpening(line);
    }
}

void ClubIndexStage::finish() {
    if (!anyLine_) {
        next_.take("");  // an empty file still gets its first line
    } else if (inSection_ && linesIntoSection_ > 0) {
        // Cut short inside a section: the lines due up to 111 come as empty lines, which the
        // exchange leaves empty. An opening line at the very end needs nothing more.
        for (int line = linesIntoSection_ + 1; line <= kSecondCountryLine; ++line) {
            next_.take("");
        }
    }
    next_.finish();
}

}  // namespace rewriter
