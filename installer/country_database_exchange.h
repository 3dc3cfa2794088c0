#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "installer/section_state.h"
#include "textio/lines_ahead.h"

namespace installer {

// The texts one exchange pass rewrites, each from-form into its to-form.
struct ExchangeForms {
    std::string_view pairFrom, pairTo;    // pair code at the start of a line: "29", "22"
    std::string_view commaFrom, commaTo;  // pair code after a comma: ",29", ",22"
    std::string_view braceFrom, braceTo;  // "{ 41, ", "{ 34, "
    std::string_view poolFrom, poolTo;    // "GET_POOL, {41, POOL, 0}", "GET_POOL, {34, POOL, 0}"
};

// Pass A turns country 41's data into country 34's, pass B the other way round.
extern const ExchangeForms kPassAForms;
extern const ExchangeForms kPassBForms;

// The line rules of one exchange pass over one file, line after line.
class ExchangePassLines {
  public:
    explicit ExchangePassLines(const ExchangeForms& forms)
        : forms_(forms),
          unchangedIn_{
              unchangedUnlessBeginning({forms.poolFrom}),                   // none
              unchangedUnlessBeginning({forms.poolFrom, forms.pairFrom}),   // competitionPart
              unchangedUnlessBeginning({forms.poolFrom, forms.braceFrom}),  // competition
              unchangedUnlessBeginning({forms.poolFrom, forms.pairFrom}),   // teams
              unchangedUnlessBeginning({forms.poolFrom}),                   // club
              unchangedUnlessBeginning({forms.poolFrom})} {}                // player
    // A line can change only where it begins with the pool form or a form its state rewrites at
    // the start of a line, and the state changes only at lines beginning with '%'.
    const textio::LinesAhead& unchangedAhead() const {
        return unchangedIn_[static_cast<std::size_t>(state_)];
    }
    void passed(std::size_t) {}  // no state to follow: it changes only at lines seen
    // Updates the section state by `line`, then rewrites it in place.
    void rewrite(std::string& line);
    // The same for a line the reader lends; a changed line then points into the pass's own copy.
    void rewrite(std::string_view& line) {
        changed_.assign(line.data(), line.size());
        rewrite(changed_);
        line = changed_;
    }
    SectionState state() const { return state_; }

  private:
    void replaceCommaForms(std::string& line) const;
    static textio::LinesAhead unchangedUnlessBeginning(
        std::initializer_list<std::string_view> forms) {
        std::string stops = "%";
        for (std::string_view form : forms) {
            if (form.empty()) {
                return {};  // every line begins with it
            }
            stops += form[0];
        }
        return {textio::LinesAhead::kAll, stops};
    }

    const ExchangeForms& forms_;
    SectionState state_ = SectionState::none;
    std::string changed_;
    std::array<textio::LinesAhead, 6> unchangedIn_;  // by SectionState, in its order
};

}  // namespace installer
