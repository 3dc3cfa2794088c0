#include "journal/side_files.h"

namespace journal {
namespace {

std::optional<SideStepFailure> deleteSide(platform::FileSystem& files, const SideFile& side) {
    if (!files.isFile(side.side)) {
        return std::nullopt;
    }
    files.clearReadOnly(side.side);
    const platform::Status deleted = files.deleteFile(side.side);
    if (!deleted) {
        return SideStepFailure{side, SideStepFailure::Call::deleteSide, deleted};
    }
    return std::nullopt;
}

}  // namespace

std::optional<SideStepFailure> takeLiveName(platform::FileSystem& files, const SideFile& side) {
    if (!files.isFile(side.side)) {
        return std::nullopt;
    }
    if (files.exists(side.live)) {
        const platform::Status deleted = files.deleteFile(side.live);
        if (!deleted) {
            return SideStepFailure{side, SideStepFailure::Call::deleteLive, deleted};
        }
    }
    const platform::Status renamed = files.renameFile(side.side, side.live);
    if (!renamed) {
        return SideStepFailure{side, SideStepFailure::Call::renameSide, renamed};
    }
    return std::nullopt;
}

std::optional<SideStepFailure> rollBack(platform::FileSystem& files,
                                        const std::vector<SideFile>& sides) {
    for (auto side = sides.rbegin(); side != sides.rend(); ++side) {
        std::optional<SideStepFailure> stopped = side->holds == Holds::oldContent
                                                     ? takeLiveName(files, *side)
                                                     : deleteSide(files, *side);
        if (stopped) {
            return stopped;
        }
    }
    return std::nullopt;
}

std::optional<SideStepFailure> rollForward(platform::FileSystem& files,
                                           const std::vector<SideFile>& sides) {
    for (const SideFile& side : sides) {
        std::optional<SideStepFailure> stopped =
            side.holds == Holds::newContent ? takeLiveName(files, side) : deleteSide(files, side);
        if (stopped) {
            return stopped;
        }
    }
    return std::nullopt;
}

}  // namespace journal
