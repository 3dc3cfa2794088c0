#pragma once

#include "journal/installer_outcome_note.h"
#include "platform/file_system.h"

namespace installer {

// Started by the uninstaller, the installer runs in a console window of its own, which closes
// when it ends: the uninstaller's message box then has to say what stopped it. The uninstaller
// makes an empty note for that before it starts the installer; the installer writes into it what
// stopped the run, as data (journal/installer_outcome_note.h), and the uninstaller reads it and
// deletes it. Started any other way, there is no note and nothing is written.

// Writes `outcome` into the uninstaller's note when there is one and the run (of exit status
// `status`) failed or was refused. Nothing is reported: the console has said it all already.
void leaveOutcomeForUninstaller(platform::FileSystem& files, int status,
                                journal::InstallerOutcome outcome);

}  // namespace installer
