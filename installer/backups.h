#pragma once

// The game files a run sets aside by name, and their backups: the steps set them aside under
// these names, the journal's plan lists them (run_plan.h, with the sweep's backups of every
// country file), and the clean-up deletes them. Every name is written with backslashes, as the
// player sees it; the platform opens either separator.
namespace installer::backups {

struct Backup {
    const char* live;
    const char* backup;
};

inline constexpr Backup kArt01{"art_01.big", "art_01.bak"};
inline constexpr Backup kArt02{"art_02.big", "art_02.bak"};
inline constexpr Backup kArt03{"art_03.big", "art_03.bak"};
inline constexpr Backup kCountryList{"database\\countries.sav", "database\\bak\\countries.sav"};
inline constexpr Backup kResultsScript{"script\\Results.txt", "script\\Results.bak"};
// Set aside by the exchange; the sweep sets the exchanged files aside once more, as "_tmp.sav".
inline constexpr Backup kCountry34{"database\\country34.sav", "database\\bak\\country34.sav"};
inline constexpr Backup kCountry41{"database\\country41.sav", "database\\bak\\country41.sav"};

}  // namespace installer::backups
