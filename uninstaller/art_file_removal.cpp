#include "uninstaller/art_file_removal.h"

#include <algorithm>
#include <set>
#include <string>

#include "texts/sentence.h"
#include "uninstaller/looks.h"

namespace uninstaller {
namespace {

struct FlagFolder {
    const char* folder;
    const char* firstFile;
    const char* secondFile;
};

// Order matters only for the folders: each is removed right after its two pictures.
const FlagFolder kFlagFolders[] = {
    {"art\\items\\countryFlags\\CountryFlags128x128",
     "art\\items\\countryFlags\\CountryFlags128x128\\34.tga",
     "art\\items\\countryFlags\\CountryFlags128x128\\41.tga"},
    {"art\\items\\countryFlags\\CountryFlags16x16",
     "art\\items\\countryFlags\\CountryFlags16x16\\34.tga",
     "art\\items\\countryFlags\\CountryFlags16x16\\41.tga"},
    {"art\\items\\countryFlags\\CountryFlags32x32",
     "art\\items\\countryFlags\\CountryFlags32x32\\34.tga",
     "art\\items\\countryFlags\\CountryFlags32x32\\41.tga"},
    {"art\\items\\countryFlags\\CountryFlags72x72",
     "art\\items\\countryFlags\\CountryFlags72x72\\34.tga",
     "art\\items\\countryFlags\\CountryFlags72x72\\41.tga"},
    {"art\\items\\countryFlags\\flags128x64",
     "art\\items\\countryFlags\\flags128x64\\Netherlands.tpi",
     "art\\items\\countryFlags\\flags128x64\\SanMarino-State.tpi"},
    {"art\\items\\countryFlags\\flags256x256", "art\\items\\countryFlags\\flags256x256\\34.tga",
     "art\\items\\countryFlags\\flags256x256\\41.tga"},
    {"art\\items\\countryFlags\\flags28x14",
     "art\\items\\countryFlags\\flags28x14\\Netherlands.tpi",
     "art\\items\\countryFlags\\flags28x14\\SanMarino-State.tpi"},
    {"art\\items\\countryFlags\\flags60x30",
     "art\\items\\countryFlags\\flags60x30\\Netherlands.tpi",
     "art\\items\\countryFlags\\flags60x30\\SanMarino-State.tpi"},
};

// Removed only when the flag folders left them empty; the game's own art keeps them otherwise.
const char* const kFlagParentFolders[] = {"art\\items\\countryFlags", "art\\items", "art"};

const char* const kLeagueBadges[] = {
    "badges\\Leagues\\Leagues256\\Netherland1.tga", "badges\\Leagues\\Leagues128\\Netherland1.tga",
    "badges\\Leagues\\Leagues64\\Netherland1.tga",  "badges\\Leagues\\Leagues32\\Netherland1.tga",
    "badges\\Leagues\\Leagues256\\sanmarino2.tga",  "badges\\Leagues\\Leagues128\\sanmarino2.tga",
    "badges\\Leagues\\Leagues64\\sanmarino2.tga",   "badges\\Leagues\\Leagues32\\sanmarino2.tga",
    "badges\\Leagues\\Leagues256\\sanmarino1.tga",  "badges\\Leagues\\Leagues128\\sanmarino1.tga",
    "badges\\Leagues\\Leagues64\\sanmarino1.tga",   "badges\\Leagues\\Leagues32\\sanmarino1.tga",
};

// The patch kept the game's own badge beside its replacement under this name.
std::string savedCopyOf(const std::string& badge) {
    return badge + ".sav";
}

// The path, and in brackets the system's reason.
std::string named(const std::string& path, const platform::Status& why) {
    return path + " (" + texts::reasonOf(why) + ")";
}

std::string folderOf(const std::string& path) {
    const std::size_t end = path.find_last_of('\\');
    return end == std::string::npos ? "." : path.substr(0, end);
}

// The journal's deletion relies on the names the removal changed: each folder is put on the disk
// once. One removed went with its parent's names; the game folder goes with the journal's own
// deletion. Returns the folder that could not be put on the disk, with why.
std::string syncChangedFolders(platform::FileSystem& files) {
    std::set<std::string> folders;
    for (const FlagFolder& row : kFlagFolders) {
        folders.insert({row.folder, folderOf(row.folder)});
    }
    for (const char* folder : kFlagParentFolders) {
        folders.insert({folder, folderOf(folder)});
    }
    for (const char* badge : kLeagueBadges) {
        folders.insert(folderOf(badge));
    }
    folders.erase(".");
    for (const std::string& folder : folders) {
        const platform::Look look = files.lookAt(folder);
        if (!look.status) {
            return named(folder, look.status);
        }
        if (look.entry == platform::Entry::nothing) {
            continue;
        }
        if (const platform::Status synced = files.syncFolder(folder); !synced) {
            return named(folder, synced);
        }
    }
    return "";
}

}  // namespace

bool IsPatchBadge(const std::string& path) {
    return std::any_of(std::begin(kLeagueBadges), std::end(kLeagueBadges),
                       [&](const char* badge) { return path == badge; });
}

std::vector<std::string> BadgesWithoutSavedCopy(platform::FileSystem& files) {
    std::vector<std::string> badges;
    for (const char* badge : kLeagueBadges) {
        if (!IsFileAt(files, savedCopyOf(badge))) {
            badges.push_back(badge);
        }
    }
    return badges;
}

ArtObstacle ArtFileThatMayNotBeChanged(platform::FileSystem& files) {
    ArtObstacle denied;
    // What is missing is no obstacle, and a read-only picture stays by design.
    const auto note = [&denied](const std::string& path, const platform::Status& status) {
        if (denied.named.empty() && !status && status.kind != platform::ErrorKind::notFound &&
            status.kind != platform::ErrorKind::readOnly &&
            status.kind != platform::ErrorKind::inUse) {
            denied = {named(path, status), status};
        }
    };
    for (const FlagFolder& row : kFlagFolders) {
        note(row.folder, files.checkFolderChangeable(row.folder));
        note(row.firstFile, files.checkReplaceable(row.firstFile));
        note(row.secondFile, files.checkReplaceable(row.secondFile));
    }
    for (const char* badge : kLeagueBadges) {
        const std::string path = badge;
        note(path.substr(0, path.find_last_of('\\')),
             files.checkFolderChangeable(path.substr(0, path.find_last_of('\\'))));
        note(badge, files.checkReplaceable(badge));
        note(savedCopyOf(badge), files.checkReplaceable(savedCopyOf(badge)));
    }
    return denied;
}

std::string DeleteArtFiles(platform::FileSystem& files,
                           const std::vector<std::string>& badgesToDelete) {
    std::string stopped;
    // A picture already gone, one the player made read-only, or a folder the game's own art still
    // fills stays as it is by design; any other failure is told, so that the journal stays and the
    // next start finishes the pictures.
    const auto note = [&stopped](const std::string& path, const platform::Status& status) {
        const bool asDesigned = status || status.kind == platform::ErrorKind::notFound ||
                                status.kind == platform::ErrorKind::readOnly ||
                                status.kind == platform::ErrorKind::notEmpty;
        if (!asDesigned && stopped.empty()) {
            stopped = named(path, status);
        }
    };
    for (const FlagFolder& row : kFlagFolders) {
        note(row.firstFile, files.deleteFile(row.firstFile));
        note(row.secondFile, files.deleteFile(row.secondFile));
        note(row.folder, files.removeFolder(row.folder));
    }
    for (const char* folder : kFlagParentFolders) {
        note(folder, files.removeFolder(folder));
    }
    for (const char* badge : kLeagueBadges) {
        const std::string savedCopy = savedCopyOf(badge);
        const platform::Look saved = files.lookAt(savedCopy);
        if (!saved.status) {
            // Whether the game's own badge waits there is unknown: the badge stays as it is.
            note(savedCopy, saved.status);
        } else if (saved.entry == platform::Entry::file) {
            // Deleted first, as the rename does not replace. If it could not be deleted, the
            // saved copy stays beside it.
            const platform::Status deleted = files.deleteFile(badge);
            note(badge, deleted);
            if (deleted || deleted.kind == platform::ErrorKind::notFound) {
                note(savedCopy, files.renameFile(savedCopy, badge));
            }
        } else if (std::find(badgesToDelete.begin(), badgesToDelete.end(), badge) !=
                   badgesToDelete.end()) {
            note(badge, files.deleteFile(badge));
        }
    }
    return stopped.empty() ? syncChangedFolders(files) : stopped;
}

}  // namespace uninstaller
