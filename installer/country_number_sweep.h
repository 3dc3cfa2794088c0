#pragma once

#include <string>
#include <string_view>

#include "installer/installer_context.h"
#include "installer/section_state.h"
#include "textio/lines_ahead.h"

namespace installer {

// The country number sweep over all country database files: the last part of
// exchangeCountryDatabases. A failure throws RunFailed.
void sweepCountryNumbers(InstallerContext& context);

// Countries 1 to 206 have a country database file each.
constexpr int kCountryCount = 206;

// The live file of country n, "database\country<n>.sav".
std::string countryLiveName(int n);
// Its backup in the sweep, "database\bak\country<n>.sav"; countries 34 and 41 take
// "_tmp.sav", since the exchange's own backups of them already hold those names.
std::string countrySweepBackupName(int n);

// The sweep's line rule over one file: on the counted country number lines of club and player
// sections, "34" and "41" change places; every other line stays.
class CountryNumberLines {
  public:
    // Lines before the next country number line stay, unless one opens or closes a section.
    textio::LinesAhead unchangedAhead() const {
        return {section_.linesBeforeCountryNumberLine(), "%"};
    }
    void passed(std::size_t count) { section_.advanceOver(count); }
    void rewrite(std::string_view& line) {
        section_.advance(line);
        if (line.size() == 2 && section_.onCountryNumberLine()) {
            if (line == "34") {
                line = "41";
            } else if (line == "41") {
                line = "34";
            }
        }
    }
    void rewrite(std::string& line) {
        std::string_view view = line;
        rewrite(view);
        if (view.data() != line.data()) {
            line = view;
        }
    }

  private:
    CountedSection section_;
};

}  // namespace installer
