#pragma once

#include "platform/file_system.h"

namespace uninstaller {

// Removes the patch's loose pictures: the flags of countries 34 and 41 (with their folders once
// empty), the league badges of both countries (putting back the originals the patch set aside
// as "<badge>.sav"), then the installer and the readme. Reports nothing; every path that cannot
// be changed simply stays as it is.
void DeleteArtFiles(platform::FileSystem& files);

}  // namespace uninstaller
