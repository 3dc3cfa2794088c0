#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace uninstaller {

// The league badges of both countries that have no saved copy ("<badge>.sav") beside them: the
// patch added them, and the removal deletes them. Known only before the removal begins: a badge
// given back its saved copy looks the same afterwards.
std::vector<std::string> BadgesWithoutSavedCopy(platform::FileSystem& files);

// Whether the removal may delete this path as a badge: one of the league badges of its list.
bool IsPatchBadge(const std::string& path);

// A picture, or folder of pictures, that stands in the way of the removal below.
struct ArtObstacle {
    std::string named;     // "<path> (<reason>)"; empty when nothing is in the way
    platform::Status why;  // its kind says what to do
};

// The first picture, or folder of pictures, of the removal below that this user may not change
// (or a folder at a picture's name). Looked at before anything is changed, so that the removal
// does not stop halfway for want of a right. Changes nothing.
ArtObstacle ArtFileThatMayNotBeChanged(platform::FileSystem& files);

// Removes the patch's loose pictures: the flags of countries 34 and 41 (with their folders once
// empty), the league badges of both countries (putting back the originals the patch set aside
// as "<badge>.sav", deleting those in `badgesToDelete`).
// A picture already gone or made read-only, or a folder the game's own art still fills, stays as
// it is; returns the first one that could not be removed or put back for another reason, with why
// (empty when none). Run again with the
// same `badgesToDelete`, it finishes what an interrupted run left and changes nothing else.
std::string DeleteArtFiles(platform::FileSystem& files,
                           const std::vector<std::string>& badgesToDelete);

}  // namespace uninstaller
