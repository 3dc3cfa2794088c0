#include "rewriter/player_index_rule.h"

namespace rewriter {

namespace {

constexpr std::string_view kOpeningLine = "%INDEX%PLAYER";
constexpr int kCountryLine = 7;       // the player's country number
constexpr int kRetirementLine = 108;  // the player's retirement state

}  // namespace

void PlayerIndexRule::enterSectionIfOpening(std::string_view line) {
    if (line == kOpeningLine) {
        inSection_ = true;
        linesIntoSection_ = 0;
        marked_ = false;
    }
}

textio::LinesAhead PlayerIndexRule::unchangedAhead() const {
    if (!inSection_) {
        return {textio::LinesAhead::kAll, "%"};
    }
    const int next = linesIntoSection_ + 1;
    const int nextLineSeen = next <= kCountryLine ? kCountryLine : kRetirementLine;
    return {static_cast<std::size_t>(nextLineSeen - next), ""};
}

void PlayerIndexRule::passed(std::size_t count) {
    anyLine_ = true;
    if (inSection_) {
        // Never past the next line it looks at, so the count stays small.
        linesIntoSection_ += static_cast<int>(count);
    }
}

void PlayerIndexRule::rewrite(std::string_view& line) {
    anyLine_ = true;
    if (!inSection_) {
        enterSectionIfOpening(line);
        return;
    }
    ++linesIntoSection_;
    if (linesIntoSection_ == kCountryLine) {
        marked_ = line == "34";
    } else if (linesIntoSection_ == kRetirementLine) {
        const std::string_view read = line;
        if (marked_ && read == "3") {
            line = "2";  // stays instead of retiring
            ++changedPlayers_;
        }
        // The search for the next section starts with this very line; the mark ends here.
        inSection_ = false;
        enterSectionIfOpening(read);
    }
}

int PlayerIndexRule::linesDueAtEnd() const {
    if (!anyLine_) {
        return 1;
    }
    // An opening line at the very end needs nothing more.
    return inSection_ && linesIntoSection_ > 0 ? kRetirementLine - linesIntoSection_ : 0;
}

}  // namespace rewriter
