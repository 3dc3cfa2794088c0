#include "installer/rights_check.h"

#include <set>
#include <string>

#include "filenames/shared_names.h"
#include "installer/failure_advice.h"
#include "installer/file_names.h"
#include "installer/run_plan.h"
#include "texts/catalogue.h"
#include "texts/sentence.h"

namespace installer {
namespace {

// The folder part of a path named with backslashes; "" for the game folder itself.
std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of('\\');
    return separator == std::string::npos ? "" : path.substr(0, separator);
}

std::string shownFolder(const std::string& folder) {
    return folder.empty() ? texts::say(texts::Text::theGameFolder) : folder;
}

void refuse(InstallerContext& context, const std::string& subject, const char* what,
            const platform::Status& why, RunMode mode) {
    context.tell("",
                 {subject, what, texts::reasonOf(why), texts::say(texts::Text::nothingChanged),
                  adviceFor(platform::ErrorKind::accessDenied, mode)},
                 platform::ErrorKind::accessDenied);
}

// A folder the run may make files in: one that is missing is the steps' to name.
bool mayChangeFolder(InstallerContext& context, const std::string& folder, RunMode mode) {
    const platform::Status allowed = context.files().checkFolderChangeable(folder);
    if (allowed || allowed.kind == platform::ErrorKind::notFound) {
        return true;
    }
    refuse(context, shownFolder(folder), texts::say(texts::Text::folderMayNotBeChanged), allowed,
           mode);
    return false;
}

bool leftToTheSteps(platform::ErrorKind kind) {
    return kind == platform::ErrorKind::readOnly || kind == platform::ErrorKind::inUse ||
           kind == platform::ErrorKind::notFound || kind == platform::ErrorKind::folder;
}

bool mayReplaceFile(InstallerContext& context, const std::string& file, RunMode mode) {
    const platform::Status allowed = context.files().checkReplaceableWaitingOutDenial(file);
    if (allowed || leftToTheSteps(allowed.kind)) {
        return true;
    }
    refuse(context, file, texts::say(texts::Text::fileMayNotBeReplaced), allowed, mode);
    return false;
}

}  // namespace

bool mayChangeWhatTheRunChanges(InstallerContext& context, RunMode mode) {
    // The game folder holds the marker, the record and the archives' backups.
    std::set<std::string> folders = {""};
    for (const PlannedBackup& backup : plannedBackups()) {
        folders.insert(folderOf(backup.live));
        // A backup folder that is not there yet is made in its parent, the live file's folder.
        folders.insert(folderOf(backup.backup));
    }
    for (const std::string& folder : folders) {
        if (!mayChangeFolder(context, folder, mode)) {
            return false;
        }
    }
    std::set<std::string> checked;
    if (mode == RunMode::uninstall && !mayReplaceFile(context, filenames::kOwnMarker, mode)) {
        return false;
    }
    for (const PlannedBackup& backup : plannedBackups()) {
        if (checked.insert(backup.live).second && !mayReplaceFile(context, backup.live, mode)) {
            return false;
        }
    }
    return true;
}

}  // namespace installer
