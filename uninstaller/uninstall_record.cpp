#include "uninstaller/uninstall_record.h"

#include "filenames/shared_names.h"
#include "journal/examination.h"
#include "journal/journal_file.h"
#include "texts/sentence.h"
#include "uninstaller/art_file_removal.h"
#include "uninstaller/file_names.h"

namespace uninstaller {
namespace {

constexpr char kProgram[] = "Pellox-UnInstall";
constexpr char kDeleteFact[] = "delete ";
const std::string kRecord = filenames::kUninstallerRecord;

const std::vector<std::string>& children() {
    static const std::vector<std::string> names{filenames::kInstallerRecord,
                                                filenames::kCountrySweepRecord};
    return names;
}

using texts::say;
using texts::Text;

UninstallRecord notOurs(const std::string& what, const std::string& reason = "") {
    UninstallRecord record;
    record.found = UninstallRecord::Found::notOurs;
    record.problem = texts::sentence(
        {kRecord, what, reason, say(Text::journalLeftNothingChanged),
         say(Text::moveJournalOutOfTheGameFolder, {{"program", filenames::kUninstaller}})});
    return record;
}

// Every line one the uninstaller writes: its name, the badges of its list, its two children.
bool readBadges(const journal::Journal& found, std::vector<std::string>& badges) {
    if (found.program != kProgram || found.children != children() || !found.sides.empty() ||
        !found.reached.empty()) {
        return false;
    }
    const std::string prefix = kDeleteFact;
    for (const std::string& fact : found.facts) {
        // These names are later handed to the code that deletes pictures. One that is not a patch
        // badge therefore rejects the whole journal instead of being skipped. A journal without
        // facts passes and gives an empty list.
        if (fact.compare(0, prefix.size(), prefix) != 0 ||
            !IsPatchBadge(fact.substr(prefix.size()))) {
            return false;
        }
        // The list may be partly filled when a later fact fails. The caller then returns a fresh
        // record, so those names are not used.
        badges.push_back(fact.substr(prefix.size()));
    }
    return true;
}

// The run's first change comes after its journal is complete: its sweep's journal, or a game
// already unpatched under it, says the journal lost lines since.
std::string runBegan(platform::FileSystem& files) {
    const platform::Look sweep = files.lookAt(filenames::kCountrySweepRecord);
    const platform::Look installer = files.lookAt(filenames::kInstallerRecord);
    const platform::Look marker = files.lookAt(filenames::kOwnMarker);
    for (const platform::Look* look : {&sweep, &installer, &marker}) {
        if (!look->status) {
            return say(Text::journalIncompleteCannotLook,
                       {{"reason", texts::reasonOf(look->status)}});
        }
    }
    if (sweep.entry != platform::Entry::nothing ||
        (installer.entry == platform::Entry::nothing && marker.entry == platform::Entry::nothing)) {
        return say(Text::journalIncompleteRunBegan);
    }
    return "";
}

}  // namespace

UninstallRecord ReadUninstallRecord(platform::FileSystem& files) {
    const journal::JournalChecks checks{
        [](const journal::Journal& found) {
            std::vector<std::string> badges;
            return readBadges(found, badges) ? "" : say(Text::notAnUninstallerJournal);
        },
        runBegan};
    const journal::Examination found = journal::examineJournal(files, kRecord, checks);
    UninstallRecord record;
    switch (found.found) {
        case journal::Examination::Found::nothing:
            return record;
        case journal::Examination::Found::unreadable:
            record.found = UninstallRecord::Found::unreadable;
            record.problem = journal::unreadableJournalText(kRecord, found.failure) + " " +
                             texts::advice(found.failure.kind, texts::Program::uninstaller);
            return record;
        case journal::Examination::Found::refused:
            return notOurs(found.reason);
        case journal::Examination::Found::changedNothing: {
            const platform::Status removed = RemoveUninstallRecord(files);
            return removed ? record : notOurs(say(Text::cannotBeDeleted), texts::reasonOf(removed));
        }
        case journal::Examination::Found::ours:
            break;
    }
    readBadges(found.journal, record.badgesToDelete);
    record.found = UninstallRecord::Found::ours;
    return record;
}

bool CreateUninstallRecord(platform::FileSystem& files, const std::vector<std::string>& badges,
                           platform::Status* failure) {
    journal::Journal plan;
    // The plan's sides and reached are left empty, as readBadges demands when it reads the journal
    // back.
    plan.program = kProgram;
    for (const std::string& badge : badges) {
        plan.facts.push_back(kDeleteFact + badge);
    }
    plan.children = children();
    // Nothing is added to it later: it is closed at once, so that it can be deleted by name.
    return journal::JournalFile::create(files, kRecord, plan, failure) != nullptr;
}

platform::Status RemoveUninstallRecord(platform::FileSystem& files) {
    const platform::Status removed = journal::removeJournal(files, kRecord);
    return removed || removed.kind == platform::ErrorKind::notFound ? platform::Status::success()
                                                                    : removed;
}

}  // namespace uninstaller
