#include "installer/run_undo.h"

#include "installer/file_names.h"
#include "installer/read_only_files.h"

namespace installer {
namespace {

constexpr char kHeader[] = "pellox_06 run record 1";
constexpr char kInstallLine[] = "mode install";
constexpr char kUninstallLine[] = "mode uninstall";
constexpr char kMarkerPresentLine[] = "marker present";
constexpr char kMarkerAbsentLine[] = "marker absent";
constexpr char kFolderOursLine[] = "backup folder made by this run";
constexpr char kFolderKeptLine[] = "backup folder there before";
constexpr char kBackupPrefix[] = "backup ";
constexpr char kBackupArrow[] = " -> ";
constexpr char kPlanEndLine[] = "planned";

std::optional<Problem> problem(const std::string& subject, const std::string& what,
                               const platform::Status& why) {
    return Problem{subject, what, why};
}

std::optional<Problem> putBack(platform::FileSystem& files, const PlannedBackup& backup) {
    if (!files.isFile(backup.backup)) {
        return std::nullopt;  // never made, or already put back
    }
    if (files.exists(backup.live)) {
        const platform::Status removed = files.deleteFile(backup.live);
        if (!removed) {
            return problem(backup.live,
                           "could not be removed to put back its old content from " + backup.backup,
                           removed);
        }
    }
    const platform::Status renamed = files.renameFile(backup.backup, backup.live);
    if (!renamed) {
        return problem(backup.live, "could not be put back from " + backup.backup, renamed);
    }
    return std::nullopt;
}

std::optional<Problem> restoreMarker(platform::FileSystem& files, bool wasPresent) {
    if (wasPresent && !files.isFile(names::kOwnMarker)) {
        std::string why;
        std::unique_ptr<platform::OutputFile> marker =
            files.openForWriting(names::kOwnMarker, &why);
        const platform::Status made =
            marker != nullptr ? marker->close() : platform::Status::failure(why);
        if (!made) {
            return problem(names::kOwnMarker, "could not be made again", made);
        }
    }
    if (!wasPresent && files.exists(names::kOwnMarker)) {
        const platform::Status deleted = files.deleteFile(names::kOwnMarker);
        if (!deleted) {
            return problem(names::kOwnMarker, "could not be deleted again", deleted);
        }
    }
    return std::nullopt;
}

std::optional<Problem> removeOurBackupFolder(platform::FileSystem& files, const RecordedRun& run) {
    if (!run.backupFolderIsOurs || !files.exists(names::kBackupFolder)) {
        return std::nullopt;
    }
    const platform::Status removed = files.removeFolder(names::kBackupFolder);
    if (!removed) {
        return problem(names::kBackupFolder, "could not be removed", removed);
    }
    return std::nullopt;
}

}  // namespace

const char* const kWorkCompleteLine = "complete";

std::vector<std::string> planLines(const RecordedRun& run) {
    std::vector<std::string> lines{
        kHeader,
        run.mode == RunMode::install ? kInstallLine : kUninstallLine,
        run.markerWasPresent ? kMarkerPresentLine : kMarkerAbsentLine,
        run.backupFolderIsOurs ? kFolderOursLine : kFolderKeptLine,
    };
    for (const PlannedBackup& backup : run.backups) {
        lines.push_back(kBackupPrefix + backup.live + kBackupArrow + backup.backup);
    }
    lines.push_back(kPlanEndLine);
    return lines;
}

bool parseRecordLines(const std::vector<std::string>& lines, RecordedRun& run) {
    run = RecordedRun{};
    if (lines.empty()) {
        return true;  // cut short before its first line: the run changed nothing yet
    }
    if (lines[0] != kHeader) {
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == kInstallLine || line == kUninstallLine) {
            run.mode = line == kInstallLine ? RunMode::install : RunMode::uninstall;
        } else if (line == kMarkerPresentLine || line == kMarkerAbsentLine) {
            run.markerWasPresent = line == kMarkerPresentLine;
        } else if (line == kFolderOursLine || line == kFolderKeptLine) {
            run.backupFolderIsOurs = line == kFolderOursLine;
        } else if (line.rfind(kBackupPrefix, 0) == 0) {
            const std::size_t arrow = line.find(kBackupArrow);
            if (arrow == std::string::npos) {
                return false;
            }
            const std::size_t start = sizeof kBackupPrefix - 1;
            run.backups.push_back(
                {line.substr(start, arrow - start), line.substr(arrow + sizeof kBackupArrow - 1)});
        } else if (line == kPlanEndLine) {
            run.planWritten = true;
        } else if (line == kWorkCompleteLine && run.planWritten) {
            run.workComplete = true;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<Problem> undoRun(platform::FileSystem& files, const RecordedRun& run) {
    for (auto backup = run.backups.rbegin(); backup != run.backups.rend(); ++backup) {
        if (std::optional<Problem> stopped = putBack(files, *backup)) {
            return stopped;
        }
    }
    if (std::optional<Problem> stopped = removeOurBackupFolder(files, run)) {
        return stopped;
    }
    return restoreMarker(files, run.markerWasPresent);
}

std::optional<Problem> deleteLeftoverBackups(platform::FileSystem& files, const RecordedRun& run) {
    for (const PlannedBackup& backup : run.backups) {
        if (!files.isFile(backup.backup)) {
            continue;
        }
        handBackReadOnly(files, backup);
        const platform::Status deleted = files.deleteFile(backup.backup);
        if (!deleted) {
            return problem(backup.backup, "could not be deleted", deleted);
        }
    }
    return removeOurBackupFolder(files, run);
}

}  // namespace installer
