#pragma once

#include <cstddef>
#include <string_view>

#include "textio/lines_ahead.h"

namespace rewriter {

// The player rewrite, one line at a time: in every player section ("%INDEX%PLAYER") whose line 7
// is "34", a line 108 of "3" (retiring) becomes "2"; the players so changed are counted.
class PlayerIndexRule {
  public:
    // Outside a player only an opening line matters, and it begins with '%'; inside, the lines
    // before the country line and before the retirement line.
    textio::LinesAhead unchangedAhead() const;
    // That many lines went by as they were.
    void passed(std::size_t count);
    // The next line of the file, as it goes into the copy.
    void rewrite(std::string_view& line);
    // Once the file has ended: the empty lines still due. An empty file gets its first line; a
    // section cut short is filled up to line 108, which, empty, changes nobody.
    int linesDueAtEnd() const;

    long long changedPlayers() const { return changedPlayers_; }

  private:
    void enterSectionIfOpening(std::string_view line);

    long long changedPlayers_ = 0;
    bool anyLine_ = false;
    bool inSection_ = false;
    bool marked_ = false;
    int linesIntoSection_ = 0;
};

}  // namespace rewriter
