#include "uninstaller/next_step.h"

namespace uninstaller {

NextStep DecideNextStep(const FolderFacts& facts) {
    using Own = FolderFacts::OwnJournal;
    using Sweep = FolderFacts::SweepJournal;
    using Data = FolderFacts::GameData;
    if (facts.own == Own::unreadable || facts.sweep == Sweep::unreadable) {
        return NextStep::stopOnUnreadableJournal;
    }
    if (facts.own == Own::notOurs) {
        return NextStep::refuseOwnJournal;
    }
    if (facts.sweep == Sweep::notOurs) {
        return NextStep::refuseSweepJournal;
    }
    if (facts.sweep == Sweep::korvels) {
        return NextStep::refuseKorvelsSweep;
    }
    if (facts.own == Own::ours) {
        // The installer's uninstall is the child run that commits this one: once the game's data
        // is unpatched under this journal, the run only goes forward.
        if (facts.data == Data::unpatched) {
            return NextStep::finishAfterInstaller;
        }
        return facts.installerPresent ? NextStep::resumeBeforeInstaller
                                      : NextStep::missingInstaller;
    }
    // Our sweep's journal is made after ours and deleted before it: alone, it is not ours.
    if (facts.sweep == Sweep::ours) {
        return NextStep::refuseSweepJournal;
    }
    if (facts.data == Data::unpatched) {
        // A complete run deletes the installer before it writes the batch file: beside the
        // installer, a batch file of that name is not one of ours.
        if (facts.batchFilePresent && !facts.installerPresent) {
            return NextStep::startBatchFile;
        }
        return facts.installerPresent ? NextStep::notPatched : NextStep::missingInstaller;
    }
    return facts.installerPresent ? NextStep::uninstall : NextStep::missingInstaller;
}

}  // namespace uninstaller
