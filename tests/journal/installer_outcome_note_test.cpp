#include <gtest/gtest.h>

#include <string>

#include "journal/installer_outcome_note.h"

namespace {

using journal::InstallerOutcome;

TEST(InstallerOutcomeNote, WhatTheInstallerLeavesIsWhatTheUninstallerReads) {
    InstallerOutcome left;
    left.cause = platform::ErrorKind::diskFull;
    left.file = "database\\country34.sav";
    left.what = "cannot be written";
    left.reason = "There is not enough space on the disk.\r\n";
    left.folder = InstallerOutcome::Folder::asBefore;

    const InstallerOutcome read = journal::readOutcomeNote(journal::outcomeNoteText(left));

    EXPECT_TRUE(read.known());
    EXPECT_EQ(read.cause, platform::ErrorKind::diskFull);
    EXPECT_EQ(read.file, left.file);
    EXPECT_EQ(read.what, left.what);
    // A value stays on its line.
    EXPECT_EQ(read.reason, "There is not enough space on the disk.");
    EXPECT_EQ(read.folder, InstallerOutcome::Folder::asBefore);
}

// Outside input: a note of another kind, damaged or larger than any note tells nothing, and
// lines it does not know are passed over.
TEST(InstallerOutcomeNote, ReadsOnlyWhatItKnowsWithinItsBound) {
    EXPECT_FALSE(journal::readOutcomeNote("").known());
    EXPECT_FALSE(journal::readOutcomeNote("error2!!!\r\nPatch is already installed.\r\n").known());

    const InstallerOutcome read = journal::readOutcomeNote(
        "version 7\r\ncause noSuchCause\r\nfile art_01.big\nfolder somewhere\r\n");
    EXPECT_EQ(read.file, "art_01.big");
    EXPECT_EQ(read.cause, platform::ErrorKind::other);
    EXPECT_EQ(read.folder, InstallerOutcome::Folder::unknown);

    const std::string beyond =
        std::string(journal::kOutcomeNoteLimit, 'x') + "\r\nfile art_01.big\r\n";
    EXPECT_FALSE(journal::readOutcomeNote(beyond).known());
}

}  // namespace
