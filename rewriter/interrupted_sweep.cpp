#include "rewriter/interrupted_sweep.h"

#include <memory>

#include "filenames/shared_names.h"
#include "journal/journal_file.h"
#include "journal/side_files.h"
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
    const bool committed = committedByOwner || run.hasReached(journal::kCommitted);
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
