#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace installer {

// Where a line of a country database file stands. The exchange passes use the first five
// states, the country number sweep none, club and player.
enum class SectionState { none, competitionPart, competition, teams, club, player };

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
    // `count` lines that begin with no '%' went by: counted as advance() counts them.
    void advanceOver(std::size_t count) {
        if (state_ != SectionState::none) {
            const std::uint64_t counted = static_cast<std::uint64_t>(counter_) + count;
            counter_ = counted >= kCounterTop ? kCounterTop : static_cast<std::int32_t>(counted);
        }
    }
    // Club lines 103 and 105 and player lines 7 and 8 hold country numbers, the whole line.
    bool onCountryNumberLine() const {
        const CountryNumberLines lines = countryNumberLines();
        return lines.first != 0 && (counter_ == lines.first || counter_ == lines.second);
    }
    // How many lines may go by before the next country number line, as long as none of them
    // begins with '%'; kNoCountryNumberLine when none is ahead in this section.
    static constexpr std::size_t kNoCountryNumberLine = std::numeric_limits<std::size_t>::max();
    std::size_t linesBeforeCountryNumberLine() const {
        const CountryNumberLines lines = countryNumberLines();
        if (lines.first == 0 || counter_ >= lines.second) {
            return kNoCountryNumberLine;
        }
        return static_cast<std::size_t>((counter_ < lines.first ? lines.first : lines.second) -
                                        counter_ - 1);
    }

  private:
    // Past line 105 the count no longer matters; holding it at the top keeps a section of more
    // than two thousand million lines from overflowing it.
    static constexpr std::int32_t kCounterTop = std::numeric_limits<std::int32_t>::max();

    void advanceOnMarker(std::string_view line);
    // The two counted lines that hold country numbers, in order; {0, 0} outside club and
    // player sections.
    struct CountryNumberLines {
        std::int32_t first;
        std::int32_t second;
    };
    CountryNumberLines countryNumberLines() const {
        switch (state_) {
            case SectionState::club:
                return {103, 105};
            case SectionState::player:
                return {7, 8};
            default:
                return {0, 0};
        }
    }

    SectionState state_ = SectionState::none;
    std::int32_t counter_ = 0;
};

}  // namespace installer
