#pragma once

#include "installer/installer_context.h"
#include "journal/journal_file.h"

namespace installer {

// A start that finds the journal of an earlier run that did not end: undoes that run, or, when
// only its clean-up was left, finishes the clean-up; says in a line or two what it found and
// did, pauses, and returns the exit status. Interrupted itself, the next start carries on. A
// journal this installer did not write, or cannot read whole, changes nothing and is named.
int recoverEarlierRun(InstallerContext& context, const journal::ReadJournal& found);

}  // namespace installer
