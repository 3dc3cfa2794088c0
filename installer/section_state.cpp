/*
 * Follows a country database file line by line and tells which section each line leaves the reader
 * in. The exchange passes hand their state in and get the next one back, while the sweep keeps
 * state and line count in a CountedSection. Both rely on one classifier for club and player lines.
 */
#include "installer/section_state.h"

#include "installer/begins_with.h"

namespace installer {

ClubPlayerBoundary classifyClubPlayerBoundary(std::string_view line) {
    if (beginsWith(line, "%INDEX%CLUB")) {
        return ClubPlayerBoundary::opensClub;
    }
    if (beginsWith(line, "%INDEXEND%CLUB")) {
        return ClubPlayerBoundary::closesClub;
    }
    if (beginsWith(line, "%INDEX%PLAYER")) {
        return ClubPlayerBoundary::opensPlayer;
    }
    if (beginsWith(line, "%INDEXEND%PLAYER")) {
        return ClubPlayerBoundary::closesPlayer;
    }
    return ClubPlayerBoundary::other;
}

// Competition and team lines must match whole, so "%INDEX%COMPETITIONPART" is never taken for
// "%INDEX%COMPETITION".
SectionState exchangeStateAfter(SectionState current, std::string_view line) {
    if (line.empty() || line[0] != '%') {
        return current;  // no opening or closing line
    }
    if (line == "%INDEX%COMPETITIONPART") {
        return SectionState::competitionPart;
    }
    if (line == "%INDEXEND%COMPETITIONPART") {
        return SectionState::none;
    }
    if (line == "%INDEX%COMPETITION") {
        return SectionState::competition;
    }
    if (line == "%INDEXEND%COMPETITION") {
        return SectionState::none;
    }
    // A teams line counts only in its expected state; elsewhere it falls through and leaves the
    // state alone.
    if (current == SectionState::competition && line == "%INDEX%TEAMS") {
        return SectionState::teams;
    }
    if (current == SectionState::teams && line == "%INDEXEND%TEAMS") {
        return SectionState::competition;
    }
    switch (classifyClubPlayerBoundary(line)) {
        case ClubPlayerBoundary::opensClub:
            return SectionState::club;
        case ClubPlayerBoundary::closesClub:
            return SectionState::none;
        default:
            return current;
    }
}

void CountedSection::advanceOnMarker(std::string_view line) {
    switch (classifyClubPlayerBoundary(line)) {
        case ClubPlayerBoundary::opensClub:
            state_ = SectionState::club;
            // Zero here makes the following line number 1.
            counter_ = 0;
            return;
        case ClubPlayerBoundary::opensPlayer:
            state_ = SectionState::player;
            counter_ = 0;
            return;
        case ClubPlayerBoundary::closesClub:
        case ClubPlayerBoundary::closesPlayer:
            state_ = SectionState::none;
            return;
        case ClubPlayerBoundary::other:
            break;
    }
    // Another '%' line inside a section is still one of its lines and must count, or the country
    // number lines after it would be missed.
    if (state_ != SectionState::none && counter_ < kCounterTop) {
        ++counter_;
    }
}

}  // namespace installer
