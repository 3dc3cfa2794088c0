#include "uninstaller/folder_facts.h"

#include "journal/file_names.h"
#include "journal/installer_facts.h"
#include "journal/journal_file.h"
#include "rewriter/country_file_rewriter.h"
#include "rewriter/sweep_record.h"
#include "uninstaller/file_names.h"
#include "uninstaller/looks.h"

namespace uninstaller {
namespace {

FolderFacts::SweepJournal readSweepJournal(platform::FileSystem& files, bool ownJournal) {
    using Sweep = FolderFacts::SweepJournal;
    const journal::ReadJournal found =
        journal::readJournal(files, journal::names::kCountrySweepRecord);
    if (found.found == journal::Found::none) {
        return Sweep::none;
    }
    std::string why;
    if (found.found != journal::Found::read || found.verdict != journal::Verdict::ours ||
        !rewriter::sweep_record::IsSweepJournal(found.journal, why)) {
        return Sweep::notOurs;
    }
    if (!found.journal.planned) {
        // Cut short as it was made, so it names nobody: ours while our own journal tells of a
        // run, korvel's otherwise.
        return ownJournal ? Sweep::ours : Sweep::korvels;
    }
    return found.journal.program == rewriter::kUninstallerProgram ? Sweep::ours : Sweep::korvels;
}

}  // namespace

FolderFacts::GameData ReadGameData(platform::FileSystem& files) {
    if (ExistsAt(files, journal::names::kInstallerRecord)) {
        return FolderFacts::GameData::installerJournal;
    }
    return ExistsAt(files, kOwnMarkerFileName) ? FolderFacts::GameData::patched
                                               : FolderFacts::GameData::unpatched;
}

bool InstallerJournalTellsOfAnUninstall(platform::FileSystem& files) {
    const journal::ReadJournal found =
        journal::readJournal(files, journal::names::kInstallerRecord);
    return found.found == journal::Found::read && found.verdict == journal::Verdict::ours &&
           found.journal.planned && found.journal.program == journal::installer_facts::kProgram &&
           found.journal.hasFact(journal::installer_facts::kUninstallMode);
}

FolderFacts ReadFolderFacts(platform::FileSystem& files, const UninstallRecord& own) {
    FolderFacts facts;
    facts.own = own.found == UninstallRecord::Found::ours      ? FolderFacts::OwnJournal::ours
                : own.found == UninstallRecord::Found::notOurs ? FolderFacts::OwnJournal::notOurs
                                                               : FolderFacts::OwnJournal::none;
    facts.sweep = readSweepJournal(files, facts.own == FolderFacts::OwnJournal::ours);
    facts.data = ReadGameData(files);
    facts.installerPresent = IsFileAt(files, kInstallerFileName);
    facts.batchFilePresent = IsFileAt(files, kSelfDeleteBatchFileName);
    return facts;
}

}  // namespace uninstaller
