#include "rewriter/club_index_rule.h"

namespace rewriter {

namespace {

// Counted from a club's opening line: line 109 holds the first country number, 111 the second.
constexpr int kFirstCountryLine = 109;
constexpr int kSecondCountryLine = 111;

std::string openingLineOf(long long club) {
    return "%INDEX%CLUB" + std::to_string(club);
}

}  // namespace

ClubIndexRule::ClubIndexRule() : openingLine_(openingLineOf(1)) {}

void ClubIndexRule::enterSectionIfOpening(std::string_view line) {
    if (line == openingLine_) {
        inSection_ = true;
        linesIntoSection_ = 0;
        openingLine_ = openingLineOf(++nextClub_);
    }
}

textio::LinesAhead ClubIndexRule::unchangedAhead() const {
    if (!inSection_) {
        return {textio::LinesAhead::kAll, "%"};
    }
    const int next = linesIntoSection_ + 1;
    const int nextCountryLine = next <= kFirstCountryLine ? kFirstCountryLine : kSecondCountryLine;
    return {static_cast<std::size_t>(nextCountryLine - next), ""};
}

void ClubIndexRule::passed(std::size_t count) {
    anyLine_ = true;
    if (inSection_) {
        // Never past the next country number line, so the count stays small.
        linesIntoSection_ += static_cast<int>(count);
    }
}

void ClubIndexRule::rewrite(std::string_view& line) {
    anyLine_ = true;
    if (!inSection_) {
        enterSectionIfOpening(line);
        return;
    }
    ++linesIntoSection_;
    if (linesIntoSection_ != kFirstCountryLine && linesIntoSection_ != kSecondCountryLine) {
        return;
    }
    const std::string_view read = line;
    if (read == "34") {
        line = "41";
    } else if (read == "41") {
        line = "34";
    }
    if (linesIntoSection_ == kSecondCountryLine) {
        // The search for the next club starts with this very line, as it was read.
        inSection_ = false;
        enterSectionIfOpening(read);
    }
}

int ClubIndexRule::linesDueAtEnd() const {
    if (!anyLine_) {
        return 1;
    }
    // An opening line at the very end needs nothing more.
    return inSection_ && linesIntoSection_ > 0 ? kSecondCountryLine - linesIntoSection_ : 0;
}

}  // namespace rewriter
