#include "journal/side_files.h"

#include "texts/catalogue.h"

namespace journal {
namespace {

// Runs `step` on a side file that is still there; nothing to do when it is gone, as the step was
// done already. A look that fails stops it: a side file taken for gone would lose what it holds.
template <typename Step>
std::optional<SideStepFailure> onSideFileThere(platform::FileSystem& files, const SideFile& side,
                                               Step step) {
    const platform::Look look = files.lookAt(side.side);
    if (!look.status) {
        return SideStepFailure{side, SideStepFailure::Call::lookAtSide, look.status};
    }
    // A folder under the side file's name counts as gone too: the step acts on a plain file alone.
    if (look.entry != platform::Entry::file) {
        return std::nullopt;
    }
    return step();
}

std::optional<SideStepFailure> deleteSide(platform::FileSystem& files, const SideFile& side) {
    return onSideFileThere(files, side, [&]() -> std::optional<SideStepFailure> {
        // One that stays read-only fails the deletion that follows, which says so.
        (void)files.clearReadOnly(side.side);
        const platform::Status deleted = files.deleteFile(side.side);
        if (!deleted) {
            return SideStepFailure{side, SideStepFailure::Call::deleteSide, deleted};
        }
        return std::nullopt;
    });
}

}  // namespace

const std::string& pathOf(const SideStepFailure& failure) {
    return failure.call == SideStepFailure::Call::lookAtSide ||
                   failure.call == SideStepFailure::Call::deleteSide
               ? failure.side.side
               : failure.side.live;
}

StoppedStep describe(const SideStepFailure& failure) {
    const SideFile& side = failure.side;
    switch (failure.call) {
        case SideStepFailure::Call::lookAtSide:
            return {pathOf(failure), texts::say(texts::Text::cannotBeLookedAt)};
        case SideStepFailure::Call::deleteLive:
            return {side.live,
                    texts::say(texts::Text::cannotBeDeletedToMakeWayFor, {{"file", side.side}})};
        case SideStepFailure::Call::renameSide:
            return {side.side, texts::say(texts::Text::cannotBeRenamedTo, {{"file", side.live}})};
        case SideStepFailure::Call::deleteSide:
            break;
    }
    return {side.side, texts::say(texts::Text::cannotBeDeleted)};
}

std::optional<SideStepFailure> takeLiveName(platform::FileSystem& files, const SideFile& side) {
    return onSideFileThere(files, side, [&]() -> std::optional<SideStepFailure> {
        // One call, which never leaves the live name empty: a failure leaves both files as
        // they were. A refusal of these kinds is the live file's (read-only, a folder, held, or
        // not to be deleted by this user): the side file is the run's own.
        const platform::Status replaced = files.replaceFile(side.side, side.live);
        if (!replaced) {
            const bool liveInTheWay = replaced.kind == platform::ErrorKind::readOnly ||
                                      replaced.kind == platform::ErrorKind::folder ||
                                      replaced.kind == platform::ErrorKind::inUse ||
                                      replaced.kind == platform::ErrorKind::accessDenied;
            return SideStepFailure{side,
                                   liveInTheWay ? SideStepFailure::Call::deleteLive
                                                : SideStepFailure::Call::renameSide,
                                   replaced};
        }
        return std::nullopt;
    });
}

std::optional<SideStepFailure> rollBack(platform::FileSystem& files,
                                        const std::vector<SideFile>& sides) {
    // Backwards, so that the oldest content wins. With old contents A, then B, listed for one live
    // name, B takes the name first, then A deletes it and takes its place.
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
