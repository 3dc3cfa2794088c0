#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rewriter/club_index_rule.h"
#include "rewriter/player_index_rule.h"
#include "textio/line_writer.h"
#include "textio/lines_ahead.h"

namespace rewriter {

// Which rewrites a file's lines pass through on their way into its new copy.
enum class Rewrite { clubs, players, clubsThenPlayers };

// The chosen rewrites as one line rule for textio::rewriteLines: the club rewrite's lines go on
// into the player rewrite, as if that one read the club rewrite's copy, and runs of lines that
// neither changes pass in one piece.
class CountryFileLines {
  public:
    explicit CountryFileLines(Rewrite rewrite)
        : clubsToo_(rewrite != Rewrite::players), playersToo_(rewrite != Rewrite::clubs) {}

    textio::LinesAhead unchangedAhead() const {
        if (!clubsToo_) {
            return players_.unchangedAhead();
        }
        if (!playersToo_) {
            return clubs_.unchangedAhead();
        }
        return clubs_.unchangedAhead().together(players_.unchangedAhead());
    }
    void passed(std::size_t count) {
        if (clubsToo_) {
            clubs_.passed(count);
        }
        if (playersToo_) {
            players_.passed(count);
        }
    }
    void rewrite(std::string_view& line) {
        if (clubsToo_) {
            clubs_.rewrite(line);
        }
        if (playersToo_) {
            players_.rewrite(line);
        }
    }
    void rewrite(std::string& line) {
        std::string_view view = line;
        rewrite(view);
        line = std::string(view);
    }

    // Once the file has ended: each rewrite's empty lines still due, through the rewrites
    // after it.
    void finish(textio::LineWriter& writer) {
        std::string_view line;
        for (int due = clubsToo_ ? clubs_.linesDueAtEnd() : 0; due > 0; --due) {
            line = {};
            rewrite(line);
            writer.writeLine(line);
        }
        for (int due = playersToo_ ? players_.linesDueAtEnd() : 0; due > 0; --due) {
            line = {};
            players_.rewrite(line);
            writer.writeLine(line);
        }
    }

    long long changedPlayers() const { return players_.changedPlayers(); }

  private:
    bool clubsToo_;
    bool playersToo_;
    ClubIndexRule clubs_;
    PlayerIndexRule players_;
};

}  // namespace rewriter
