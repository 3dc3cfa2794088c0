#include "uninstaller/uninstall_record.h"

#include <memory>

#include "runrecord/file_names.h"
#include "runrecord/run_record.h"
#include "uninstaller/art_file_removal.h"

namespace uninstaller {
namespace {

constexpr char kDeleteLine[] = "delete ";
// The last line: a record without it was cut off while it was written, before any change.
constexpr char kCompleteLine[] = "planned";

bool readCompleteRecord(platform::FileSystem& files, std::vector<std::string>& badges) {
    std::vector<std::string> lines;
    platform::Status failure;
    if (runrecord::readRunRecord(files, runrecord::names::kUninstallerRecord, lines, &failure) !=
            runrecord::RecordFound::read ||
        lines.empty() || lines.back() != kCompleteLine) {
        return false;
    }
    badges.clear();
    const std::string prefix = kDeleteLine;
    for (const std::string& line : lines) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            badges.push_back(line.substr(prefix.size()));
        }
    }
    return true;
}

}  // namespace

void RecordUninstallPastTheInstaller(platform::FileSystem& files, bool keepEarlierPlan) {
    if (keepEarlierPlan && UninstallPastTheInstallerRecorded(files)) {
        return;
    }
    files.deleteFile(runrecord::names::kUninstallerRecord);
    std::vector<std::string> lines;
    for (const std::string& badge : BadgesWithoutSavedCopy(files)) {
        lines.push_back(kDeleteLine + badge);
    }
    lines.push_back(kCompleteLine);
    platform::Status failure;
    runrecord::RunRecord::create(files, runrecord::names::kUninstallerRecord, lines, &failure);
}

bool UninstallPastTheInstallerRecorded(platform::FileSystem& files) {
    std::vector<std::string> badges;
    return readCompleteRecord(files, badges);
}

std::vector<std::string> BadgesToDelete(platform::FileSystem& files) {
    std::vector<std::string> badges;
    return readCompleteRecord(files, badges) ? badges : BadgesWithoutSavedCopy(files);
}

platform::Status RemoveUninstallRecord(platform::FileSystem& files) {
    if (!files.exists(runrecord::names::kUninstallerRecord)) {
        return platform::Status::success();
    }
    return files.deleteFile(runrecord::names::kUninstallerRecord);
}

}  // namespace uninstaller
