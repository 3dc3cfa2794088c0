#pragma once

#include <string>
#include <string_view>

#include "textio/lines_ahead.h"

namespace rewriter {

// The club rewrite, one line at a time: in every club section ("%INDEX%CLUB" + n, clubs
// expected in order 1, 2, 3, ...) the country numbers "34" and "41" on lines 109 and 111 after
// the opening line trade places. A section that is not the next one expected is an ordinary
// line, and so is everything after it.
class ClubIndexRule {
  public:
    ClubIndexRule();
    // Outside a club only an opening line matters, and it begins with '%'; inside, the lines
    // before the next country number line.
    textio::LinesAhead unchangedAhead() const;
    // That many lines went by as they were.
    void passed(std::size_t count);
    // The next line of the file, as it goes into the copy.
    void rewrite(std::string_view& line);
    // Once the file has ended: the empty lines still due. An empty file gets its first line; a
    // section cut short is filled up to line 111.
    int linesDueAtEnd() const;

  private:
    void enterSectionIfOpening(std::string_view line);

    long long nextClub_ = 1;
    std::string openingLine_;
    bool anyLine_ = false;
    bool inSection_ = false;
    int linesIntoSection_ = 0;
};

}  // namespace rewriter
