#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/platform.h"
#include "tests/support/in_temporary_folder.h"
#include "uninstaller/folder_facts.h"
#include "uninstaller/next_step.h"
#include "uninstaller/uninstall_record.h"

namespace {

using uninstaller::FolderFacts;
using uninstaller::NextStep;
using Own = FolderFacts::OwnJournal;
using Sweep = FolderFacts::SweepJournal;
using Data = FolderFacts::GameData;

// The decision as the rules a player could be told, each a sentence about the folder.
NextStep expectedStep(const FolderFacts& f) {
    // A record nobody here can vouch for stops everything, whatever else the folder holds: a
    // journal of our name from another version or computer, a sweep journal of another kind.
    if (f.own == Own::notOurs) {
        return NextStep::refuseOwnJournal;
    }
    if (f.sweep == Sweep::notOurs) {
        return NextStep::refuseSweepJournal;
    }
    // korvel's own cut-off sweep is korvel's to finish, even beside a journal of ours.
    if (f.sweep == Sweep::korvels) {
        return NextStep::refuseKorvelsSweep;
    }
    if (f.own == Own::ours) {
        // Once the installer's uninstall is complete the run only goes forward, and needs the
        // installer no more; before that, the installer is what it goes on with.
        if (f.data == Data::unpatched) {
            return NextStep::finishAfterInstaller;
        }
        return f.installerPresent ? NextStep::resumeBeforeInstaller : NextStep::missingInstaller;
    }
    // Our sweep's journal without ours: the uninstall it belonged to is not there to own it.
    if (f.sweep == Sweep::ours) {
        return NextStep::refuseSweepJournal;
    }
    // No journal at all from here on.
    if (!f.installerPresent) {
        // Only a complete run deletes the installer and then writes the batch file.
        return f.data == Data::unpatched && f.batchFilePresent ? NextStep::startBatchFile
                                                               : NextStep::missingInstaller;
    }
    // A batch file beside the installer is a stray one: it decides nothing.
    return f.data == Data::unpatched ? NextStep::notPatched : NextStep::uninstall;
}

std::string describe(const FolderFacts& f) {
    std::ostringstream text;
    text << "own " << static_cast<int>(f.own) << ", sweep " << static_cast<int>(f.sweep)
         << ", data " << static_cast<int>(f.data) << ", installer " << f.installerPresent
         << ", batch file " << f.batchFilePresent;
    return text.str();
}

TEST(NextStep, EveryCombinationOfFolderFacts) {
    int combinations = 0;
    for (Own own : {Own::none, Own::ours, Own::notOurs}) {
        for (Sweep sweep : {Sweep::none, Sweep::ours, Sweep::korvels, Sweep::notOurs}) {
            for (Data data : {Data::patched, Data::installerJournal, Data::unpatched}) {
                for (bool installer : {false, true}) {
                    for (bool batchFile : {false, true}) {
                        const FolderFacts facts{own, sweep, data, installer, batchFile};
                        EXPECT_EQ(uninstaller::DecideNextStep(facts), expectedStep(facts))
                            << describe(facts);
                        ++combinations;
                    }
                }
            }
        }
    }
    EXPECT_EQ(combinations, 3 * 4 * 3 * 2 * 2);
}

// Rows written out, for the cases where a wrong rule costs the player most.
TEST(NextStep, WhatOtherProgramsAndComputersLeaveDecidesNothingByItself) {
    // A stray batch file in a never-patched game: the uninstaller must not delete itself.
    EXPECT_EQ(uninstaller::DecideNextStep({Own::none, Sweep::none, Data::unpatched, true, true}),
              NextStep::notPatched);
    // A journal of our name from elsewhere, beside a patched game: left as it is.
    EXPECT_EQ(uninstaller::DecideNextStep({Own::notOurs, Sweep::none, Data::patched, true, false}),
              NextStep::refuseOwnJournal);
    // A korvel cut off in a patched game: korvel finishes first, nothing is uninstalled.
    EXPECT_EQ(uninstaller::DecideNextStep({Own::none, Sweep::korvels, Data::patched, true, false}),
              NextStep::refuseKorvelsSweep);
    // A patched game without its installer: nothing can be undone.
    EXPECT_EQ(uninstaller::DecideNextStep({Own::none, Sweep::none, Data::patched, false, false}),
              NextStep::missingInstaller);
    // Cut off after the installer's complete uninstall, which may have been the installer's
    // last start: the run is finished without it.
    EXPECT_EQ(uninstaller::DecideNextStep({Own::ours, Sweep::ours, Data::unpatched, false, false}),
              NextStep::finishAfterInstaller);
}

// The facts as read from a folder: another program's rewritten copies are no input of the
// decision, and a stray batch file beside the installer leaves a never-patched game alone.
class FolderFactsRead : public testsupport::InTemporaryFolder {};

TEST_F(FolderFactsRead, CopiesOfAnotherProgramAndAStrayBatchFileLeaveAnUnpatchedGameAlone) {
    writeFile("pellox_06.exe", "installer");
    writeFile("Pellox-UnInstall.exe", "uninstaller");
    writeFile("Country7.sav", "country file");
    writeFile("Country7.sav.new", "korvel's copy, without its journal");
    writeFile("del_Pellox-UnInstall.bat", "someone's batch file");
    platform::FileSystem& files = platform::realPlatform().files;

    const FolderFacts facts = uninstaller::ReadFolderFacts(files, uninstaller::UninstallRecord{});

    EXPECT_EQ(facts.sweep, Sweep::none);
    EXPECT_EQ(facts.data, Data::unpatched);
    EXPECT_TRUE(facts.batchFilePresent);
    EXPECT_EQ(uninstaller::DecideNextStep(facts), NextStep::notPatched);
}

}  // namespace
