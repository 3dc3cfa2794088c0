#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace installer {

// Where a line of a country database file stands. The exchange passes use the first five
// states, the country number sweep none, club and player.
enum class SectionState { none, competitionPart, competition, teams, club, player };

// The first characters of the line, as many as the prefix has, byte for byte; a shorter line
// never matches.
bool beginsWith(std::string_view line, std::string_view prefix);

// The opening and closing lines of club and player sections. Both the passes and the sweep
// recognise them by their beginning only, so "%INDEX%CLUB17" opens a club section.
enum class ClubPlayerBoundary { other, opensClub, closesClub, opensPlayer, closesPlayer };
ClubPlayerBoundary classifyClubPlayerBoundary(std::string_view line);

// The state of the exchange passes after reading `line`. No stack of sections is kept: every
// closing line returns to none, except a teams closing line, which returns to the competition
// around it. Player lines mean nothing here.
SectionState exchangeStateAfter(SectionState current, std::string_view line);

// The sweep's position: the section it is in and the line counted since that section's
// opening line (the line right after it is line 1). A closing line keeps the count, but lines
// outside every section are not counted.
class CountedSection {
  public:
    void advance(std::string_view line) {
        // Every opening and closing line starts with '%'; most lines do not, and are only
        // counted (a file may hold tens of millions of them).
        if (!line.empty() && line[0] == '%') {
            advanceOnMarker(line);
        } else if (state_ != SectionState::none && counter_ < kCounterTop) {
            ++counter_;
        }
    }
    // Club lines 103 and 105 and player lines 7 and 8 hold country numbers, the whole line.
    bool onCountryNumberLine() const {
        switch (state_) {
            case SectionState::club:
                return counter_ == 103 || counter_ == 105;
            case SectionState::player:
                return counter_ == 7 || counter_ == 8;
            default:
                return false;
        }
    }
    SectionState state() const { return state_; }
    std::int32_t counter() const { return counter_; }

  private:
    // Past line 105 the count no longer matters; holding it at the top keeps a section of more
    // than two thousand million lines from overflowing it.
    static constexpr std::int32_t kCounterTop = std::numeric_limits<std::int32_t>::max();

    void advanceOnMarker(std::string_view line);

    SectionState state_ = SectionState::none;
    std::int32_t counter_ = 0;
};

}  // namespace installer
