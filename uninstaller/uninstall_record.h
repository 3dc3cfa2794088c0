#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

// The uninstaller's journal, "Pellox-UnInstall.run": written at the run's first change, before
// its sweep makes a copy and before the installer starts, and deleted just before the
// self-deleting batch file starts. It names the journals of the runs it owns (the installer's
// and its sweep's) and keeps the one thing the folder stops telling once the removal of the
// pictures has begun: which league badges to delete. While it is there, an uninstall goes on or
// was cut off, and no other start changes the folder.
namespace uninstaller {

// What a start finds of the journal.
struct UninstallRecord {
    enum class Found { none, ours, notOurs, unreadable };
    Found found = Found::none;
    std::vector<std::string> badgesToDelete;  // for `ours`
    std::string problem;  // for `notOurs` and `unreadable`: what the player reads
};
UninstallRecord ReadUninstallRecord(platform::FileSystem& files);

// Makes the journal, on the disk and closed, with the badges to delete (those the folder has no
// saved copy of before the run). False, with the reason in *failure, when it cannot be made:
// then nothing was changed.
bool CreateUninstallRecord(platform::FileSystem& files, const std::vector<std::string>& badges,
                           platform::Status* failure);

// Deletes the journal: what is left is the batch file's. One that is not there counts as deleted.
platform::Status RemoveUninstallRecord(platform::FileSystem& files);

}  // namespace uninstaller
