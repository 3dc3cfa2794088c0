#pragma once

#include "platform/file_system.h"
#include "uninstaller/next_step.h"
#include "uninstaller/uninstall_record.h"

namespace uninstaller {

// What the uninstaller's decision needs of the folder: its own journal (read already), the
// installer's marker and journal, the sweep's journal, its programs. Changes nothing.
FolderFacts ReadFolderFacts(platform::FileSystem& files, const UninstallRecord& own);

// The game's data as the installer left it: unpatched only with neither marker nor journal.
FolderFacts::GameData ReadGameData(platform::FileSystem& files);

// Whether the installer's journal in the folder tells of an uninstall: put right by the
// installer, such a run leaves the patch installed (undone) or removed (finished). Any other
// journal (an install, or one cut short before it said which) put right leaves the game as it
// was before that run, which never held the patch.
bool InstallerJournalTellsOfAnUninstall(platform::FileSystem& files);

}  // namespace uninstaller
