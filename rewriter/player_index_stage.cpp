#include "rewriter/player_index_stage.h"

namespace rewriter {

namespace {

constexpr std::string_view kOpeningLine = "%INDEX%PLAYER";
constexpr int kCountryLine = 7;       // the player's country number
constexpr int kRetirementLine = 108;  // the player's retirement state
constexpr std::string_view kRetiringCountry = "34";
constexpr std::string_view kRetiring = "3";
constexpr std::string_view kStaying = "2";

}  // namespace

void PlayerIndexStage::enterSectionIfOpening(std::string_view line) {
    if (line == kOpeningLine) {
        inSection_ = true;
        linesIntoSection_ = 0;
        marked_ = false;
    }
}

void PlayerIndexStage::take(std::string_view line) {
    anyLine_ = true;
    if (!inSection_) {
        next_.take(line);
        enterSectionIfOpening(line);
        return;
    }
    ++linesIntoSection_;
    if (linesIntoSection_ == kCountryLine) {
        marked_ = line == kRetiringCountry;
    }
    if (linesIntoSection_ != kRetirementLine) {
        next_.take(line);
        return;
    }
    if (marked_ && line == kRetiring) {
        next_.take(kStaying);
        ++changedPlayers_;
    } else {
        next_.take(line);
    }
    // The search for the next section starts with this very line; the mark ends here.
    inSection_ = false;
    enterSectionIfOpening(line);
}

void PlayerIndexStage::finish() {
    if (!anyLine_) {
        next_.take("");  // an empty file still gets its first line
    } else if (inSection_ && linesIntoSection_ > 0) {
        // Cut short inside a section: the lines due up to 108 come as empty lines; an empty
        // line 108 is not "3", so nobody is changed by them.
        for (int line = linesIntoSection_ + 1; line <= kRetirementLine; ++line) {
            next_.take("");
        }
    }
    next_.finish();
}

}  // namespace rewriter
