#include "installer/art_rules.h"

namespace installer {

// Every name has its partner among the names of the same step, so applying a step twice
// gives the archive back. A "c" looks one byte further than the 9-byte names need, because
// the same look-ahead serves "country_41" and "country_34".
const ArtArchiveStep& art01Step() {
    static const ArtArchiveStep step{"art_01.big",
                                     "art_01.bak",
                                     {{'c', 9, "country_41", "country_34"},
                                      {'c', 9, "country_34", "country_41"},
                                      {'c', 9, "country41", "country34"},
                                      {'c', 9, "country34", "country41"},
                                      {'g', 2, "g41", "g34"},
                                      {'g', 2, "g34", "g41"}},
                                     true};
    return step;
}

// The only pair whose names differ in length: the archive grows or shrinks by 2 bytes a name.
const ArtArchiveStep& art02Step() {
    static const ArtArchiveStep step{
        "art_02.big",
        "art_02.bak",
        {{'s', 9, "sanmarino.", "niederlande."}, {'n', 11, "niederlande.", "sanmarino."}},
        false};
    return step;
}

const ArtArchiveStep& art03Step() {
    static const ArtArchiveStep step{
        "art_03.big",
        "art_03.bak",
        {{'\\', 6, "\\41.tpi", "\\34.tpi"}, {'\\', 6, "\\34.tpi", "\\41.tpi"}},
        false};
    return step;
}

}  // namespace installer
