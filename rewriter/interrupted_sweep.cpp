#include "rewriter/interrupted_sweep.h"

#include <memory>

#include "filenames/shared_names.h"
#include "journal/journal_file.h"
#include "journal/side_files.h"
#include "rewriter/new_copy.h"
#include "rewriter/rewrite_error.h"
#include "rewriter/sweep_record.h"
#include "texts/sentence.h"

namespace rewriter {

namespace {

using texts::say;
using texts::Text;

const std::string kRecord = filenames::kCountrySweepRecord;

InterruptedSweep notOurs(const std::string& what) {
    InterruptedSweep result;
    result.found = InterruptedSweep::Found::notOurs;
    result.problem = texts::sentence({kRecord, what, "", say(Text::journalLeftNoCountryFileChanged),
                                      say(Text::moveJournalOutOfThisFolder)});
    return result;
}

void deleteJournal(platform::FileSystem& files) {
    const platform::Status deleted = journal::removeJournal(files, kRecord);
    if (!deleted) {
        throw RewriteError(texts::sentence({kRecord, say(Text::interruptedRecordNotDeleted),
                                            texts::reasonOf(deleted), "", ""}),
                           deleted.kind);
    }
}

[[noreturn]] void throwStopped(const journal::SideStepFailure& failure) {
    const journal::StoppedStep stopped = journal::describe(failure);
    // A copy that cannot be deleted is the one step of an undo: nothing was replaced.
    const std::string after = say(failure.call == journal::SideStepFailure::Call::deleteSide
                                      ? Text::copyNotDeletedRecordStays
                                      : Text::replacementNotFinished,
                                  {{"file", kRecord}});
    throw RewriteError(
        texts::sentence({stopped.file, stopped.what, texts::reasonOf(failure.why), after, ""}),
        failure.why.kind);
}

// Stopped while the copies were made anew: no country file was replaced, and the journal still
// lists them for the next start.
[[noreturn]] void throwNotYetChanged(const std::string& what, const platform::ErrorKind kind) {
    throw RewriteError(what + " " + say(Text::sweepNotYetChanged), kind);
}

// Copies that nothing says are complete and on the disk (cut off while they were written, a
// power cut losing what was not flushed) are made anew from their files, which the sweep has not
// replaced before its commit. A file that is gone has nothing to rewrite, and its copy goes.
void remakeCopies(platform::FileSystem& files, const std::vector<journal::SideFile>& sides) {
    for (const journal::SideFile& side : sides) {
        const platform::Look live = files.lookAt(side.live);
        if (!live.status) {
            throwNotYetChanged(texts::sentence({side.live, say(Text::cannotBeLookedAt),
                                                texts::reasonOf(live.status), "", ""}),
                               live.status.kind);
        }
        try {
            if (live.entry == platform::Entry::file) {
                WriteNewCopy(files, side.live, RewriteOf(side.live)).PutOnDisk();
            } else if (const platform::Status deleted = files.deleteFile(side.side);
                       !deleted && deleted.kind != platform::ErrorKind::notFound) {
                throwNotYetChanged(texts::sentence({side.side, say(Text::cannotBeDeleted),
                                                    texts::reasonOf(deleted), "", ""}),
                                   deleted.kind);
            }
        } catch (const RewriteError& error) {
            throwNotYetChanged(error.what(), error.kind());
        }
    }
    if (const platform::Status synced = files.syncFolder("."); !synced) {
        throwNotYetChanged(texts::sentence({say(Text::thisFolder), say(Text::cannotBePutOnDisk),
                                            texts::reasonOf(synced), "", ""}),
                           synced.kind);
    }
}

// The journal of copies made anew, committed: written in place of the one that could not vouch
// for them, before any of them takes its file's name.
// It is closed again at once, to be deleted by name once the copies have taken their names.
void recommit(platform::FileSystem& files, const journal::Journal& run) {
    journal::Journal plan = run;
    plan.reached.clear();
    deleteJournal(files);
    platform::Status failure;
    std::unique_ptr<journal::JournalFile> record =
        journal::JournalFile::create(files, kRecord, plan, &failure);
    if (record) {
        failure = record->reach(journal::kCommitted);
    }
    if (!record || !failure) {
        throw RewriteError(
            texts::sentence({"", say(Text::sweepRecordNotWritten, {{"file", kRecord}}),
                             texts::reasonOf(failure), "", ""}) +
                " " + say(Text::noCountryFileChanged),
            failure.kind);
    }
}

}  // namespace

InterruptedSweep FinishInterruptedSweep(platform::FileSystem& files, const std::string& program,
                                        bool committedByOwner) {
    const journal::Examination found = sweep_record::Examine(files);
    InterruptedSweep result;
    switch (found.found) {
        case journal::Examination::Found::nothing:
            return result;
        case journal::Examination::Found::unreadable:
            throw RewriteError(journal::unreadableJournalText(kRecord, found.failure),
                               found.failure.kind);
        case journal::Examination::Found::refused:
            return notOurs(found.reason);
        case journal::Examination::Found::changedNothing:
            // The sweep made its copies only after its plan was complete.
            deleteJournal(files);
            result.found = InterruptedSweep::Found::changedNothing;
            return result;
        case journal::Examination::Found::ours:
            break;
    }
    const journal::Journal& run = found.journal;
    result.program = run.program;
    result.files = run.sides.size();
    if (run.program != program) {
        // Which start can settle it depends on what else the folder holds: the caller says.
        result.found = InterruptedSweep::Found::anotherProgram;
        return result;
    }
    // The owner's word that the sweep is committed holds only for copies marked complete.
    bool committed = run.hasReached(journal::kCommitted) ||
                     (committedByOwner && run.hasReached(sweep_record::kCopiesMade));
    if (committedByOwner && !committed) {
        remakeCopies(files, run.sides);
        recommit(files, run);
        committed = true;
    }
    if (std::optional<journal::SideStepFailure> stopped =
            committed ? journal::rollForward(files, run.sides)
                      : journal::rollBack(files, run.sides)) {
        throwStopped(*stopped);
    }
    deleteJournal(files);
    result.found =
        committed ? InterruptedSweep::Found::finished : InterruptedSweep::Found::changedNothing;
    return result;
}

}  // namespace rewriter
