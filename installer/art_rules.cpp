#include "installer/art_rules.h"

#include "installer/backups.h"

namespace installer {

// Every name has its partner among the names of the same step, so applying a step twice
// gives the archive back. A "c" looks one byte further than the 9-byte names need, because
// the same look-ahead serves "country_41" and "country_34".
const ArtArchiveStep& art01Step() {
    static const ArtArchiveStep step{backups::kArt01.live,
                                     backups::kArt01.backup,
                                     {{'c', "country_41", "country_34"},
                                      {'c', "country_34", "country_41"},
                                      {'c', "country41", "country34"},
                                      {'c', "country34", "country41"},
                                      {'g', "g41", "g34"},
                                      {'g', "g34", "g41"}},
                                     true};
    return step;
}

// The only pair whose names differ in length: the archive grows or shrinks by 2 bytes a name.
const ArtArchiveStep& art02Step() {
    static const ArtArchiveStep step{
        backups::kArt02.live,
        backups::kArt02.backup,
        {{'s', "sanmarino.", "niederlande."}, {'n', "niederlande.", "sanmarino."}},
        false};
    return step;
}

const ArtArchiveStep& art03Step() {
    static const ArtArchiveStep step{
        backups::kArt03.live,
        backups::kArt03.backup,
        {{'\\', "\\41.tpi", "\\34.tpi"}, {'\\', "\\34.tpi", "\\41.tpi"}},
        false};
    return step;
}

}  // namespace installer
