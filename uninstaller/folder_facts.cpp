#include "uninstaller/folder_facts.h"

#include "filenames/shared_names.h"
#include "journal/examination.h"
#include "journal/installer_facts.h"
#include "journal/journal_file.h"
#include "rewriter/country_file_rewriter.h"
#include "rewriter/sweep_record.h"
#include "texts/sentence.h"
#include "uninstaller/file_names.h"
#include "uninstaller/looks.h"

namespace uninstaller {
namespace {

FolderFacts::SweepJournal readSweepJournal(platform::FileSystem& files, bool ownJournal,
                                           std::string& problem) {
    using Sweep = FolderFacts::SweepJournal;
    const journal::Examination found = rewriter::sweep_record::Examine(files);
    switch (found.found) {
        case journal::Examination::Found::nothing:
            return Sweep::none;
        case journal::Examination::Found::unreadable:
            problem =
                journal::unreadableJournalText(filenames::kCountrySweepRecord, found.failure) +
                " " + texts::advice(found.failure.kind, texts::Program::uninstaller);
            return Sweep::unreadable;
        case journal::Examination::Found::refused:
            return Sweep::notOurs;
        case journal::Examination::Found::changedNothing:
            // Cut short as it was made, so it names nobody: ours while our own journal tells of
            // a run, korvel's otherwise.
            return ownJournal ? Sweep::ours : Sweep::korvels;
        case journal::Examination::Found::ours:
            break;
    }
    return found.journal.program == rewriter::kUninstallerProgram ? Sweep::ours : Sweep::korvels;
}

// Whether the installer's journal tells of an uninstall: put right by the installer, such a run
// leaves the patch installed (undone) or removed (finished). Any other journal (an install, or one
// cut short before it said which) put right leaves the game as it was before that run, which never
// held the patch.
bool InstallerJournalTellsOfAnUninstall(platform::FileSystem& files) {
    const journal::ReadJournal found = journal::readJournal(files, filenames::kInstallerRecord);
    return found.found == journal::Found::read && found.verdict == journal::Verdict::ours &&
           found.journal.planned && found.journal.program == journal::installer_facts::kProgram &&
           found.journal.hasFact(journal::installer_facts::kUninstallMode);
}

}  // namespace

FolderFacts::GameData ReadGameData(platform::FileSystem& files) {
    if (ExistsAt(files, filenames::kInstallerRecord)) {
        return InstallerJournalTellsOfAnUninstall(files) ? FolderFacts::GameData::uninstallJournal
                                                         : FolderFacts::GameData::installJournal;
    }
    return ExistsAt(files, filenames::kOwnMarker) ? FolderFacts::GameData::patched
                                                  : FolderFacts::GameData::unpatched;
}

FolderFacts ReadFolderFacts(platform::FileSystem& files, const UninstallRecord& own) {
    FolderFacts facts;
    using Own = FolderFacts::OwnJournal;
    switch (own.found) {
        case UninstallRecord::Found::none:
            facts.own = Own::none;
            break;
        case UninstallRecord::Found::ours:
            facts.own = Own::ours;
            break;
        case UninstallRecord::Found::notOurs:
            facts.own = Own::notOurs;
            break;
        case UninstallRecord::Found::unreadable:
            facts.own = Own::unreadable;
            break;
    }
    std::string sweepProblem;
    facts.sweep = readSweepJournal(files, facts.own == Own::ours, sweepProblem);
    facts.unreadableJournal = facts.own == Own::unreadable ? own.problem : sweepProblem;
    facts.data = ReadGameData(files);
    facts.installerPresent = IsFileAt(files, filenames::kInstaller);
    facts.batchFilePresent = IsFileAt(files, kSelfDeleteBatchFileName);
    return facts;
}

}  // namespace uninstaller
