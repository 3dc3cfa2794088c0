#pragma once

#include "installer/installer_context.h"
#include "journal/examination.h"

namespace installer {

// The installer's journal as a start finds it, checked as the installer writes it.
journal::Examination examineEarlierRun(platform::FileSystem& files);

// A start that found a journal (anything but `nothing`): undoes the earlier run, or, when only
// its clean-up was left, finishes the clean-up; says in a line or two what it found and did,
// pauses, and returns the exit status. Interrupted itself, the next start carries on. A journal
// this installer did not write changes nothing and is named (exit 3); one that cannot be read,
// too, with what to do (exit 1). `uninstallerWaits`: the uninstaller started this run and asks
// once more for the uninstall an undone run leaves to do, so the player is not sent to start it.
int recoverEarlierRun(InstallerContext& context, const journal::Examination& found,
                      bool uninstallerWaits);

}  // namespace installer
