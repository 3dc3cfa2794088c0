#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

// The uninstaller's record of a run that is past the installer's complete uninstall. It is on
// the disk before anything else changes, and goes just before the self-deleting batch file
// starts: a start that finds it knows the game's data is done, and finishes the rest (the sweep,
// if its rewritten copies still wait, and the pictures) instead of finding an unpatched game.
// It keeps the one thing the folder stops telling once the removal of the pictures has begun:
// which league badges to delete.
namespace uninstaller {

// Makes the record, on the disk, with the badges the folder has no saved copy of now. A run that
// resumes keeps a complete record already there (`keepEarlierPlan`); any other run replaces it,
// as it was left by a run before the patch was installed again. When it cannot be made (a full
// disk), the run goes on without it, as the rest of the uninstall only deletes and renames.
void RecordUninstallPastTheInstaller(platform::FileSystem& files, bool keepEarlierPlan);

// True when a complete record is there.
bool UninstallPastTheInstallerRecorded(platform::FileSystem& files);

// The badges to delete: those in the record, or where there is none, those the folder has no
// saved copy of now.
std::vector<std::string> BadgesToDelete(platform::FileSystem& files);

// Deletes the record: what is left is the batch file's. A record that is not there counts as
// deleted.
platform::Status RemoveUninstallRecord(platform::FileSystem& files);

}  // namespace uninstaller
