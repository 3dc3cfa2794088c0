#pragma once

#include <cstddef>

#include "installer/art_rules.h"
#include "installer/installer_context.h"

namespace installer {

// Reads and writes of an art archive step go through blocks of this size.
constexpr std::size_t kArtBlockSize = 1 << 20;

// Exchanges the names of `step` in its archive: the archive is renamed to its backup, which is
// checked, and written anew from the backup. Any failure ends the run with "error2!!!"; the
// run's undo puts the archive back.
void swapArtArchive(InstallerContext& context, const ArtArchiveStep& step);

}  // namespace installer
