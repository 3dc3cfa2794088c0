#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/processes.h"
#include "uninstaller/next_step.h"
#include "uninstaller/run_installer_uninstall.h"

namespace uninstaller {

// For an uninstall that is not complete: what the installer did and why (in its own words, when
// it left them), that nothing else was removed, and what to do. Starting the uninstaller again
// is always the advice: it lets the installer finish or undo an unfinished run first, and it
// never installs the patch. `after`: the game's data as the installer left it; a journal of it
// left there tells of a run cut off whatever its exit code (Wine ends a program whose console
// window is closed with 0).
std::string IncompleteUninstallMessage(const InstallerRun& installer, FolderFacts::GameData after);

}  // namespace uninstaller
