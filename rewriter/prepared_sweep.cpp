#include "rewriter/prepared_sweep.h"

#include <memory>

#include "filenames/shared_names.h"
#include "rewriter/new_copy.h"
#include "rewriter/progress_texts.h"
#include "rewriter/rewrite_error.h"
#include "rewriter/sweep_record.h"
#include "texts/catalogue.h"
#include "texts/sentence.h"

namespace rewriter {

namespace {

// Copies kept open at most before they are put on the disk together: a bound on open files.
constexpr std::size_t kCopiesFlushedTogether = 64;

using texts::say;
using texts::Text;

// What the user may not change, found before the journal is made.
[[noreturn]] void refuse(const std::string& subject, const std::string& what,
                         const platform::Status& why, platform::ErrorKind kind) {
    throw RewriteError(texts::sentence({subject, what, texts::reasonOf(why), "", ""}) + " " +
                           say(Text::noCountryFileChanged),
                       kind);
}

// Whether the file may be replaced, once another program that holds it for a moment has let
// it go. Only a file held or denied (as one on its way out is) is waited for: the first look
// tells the rest at once, and a free file needs no second look.
platform::Status replaceableOnceNotHeld(platform::FileSystem& files, const std::string& path) {
    platform::Status replaceable = files.checkReplaceable(path);
    if (replaceable.kind == platform::ErrorKind::inUse ||
        replaceable.kind == platform::ErrorKind::accessDenied) {
        replaceable = files.waitWhileHeld(path);
        if (replaceable) {
            replaceable = files.checkReplaceable(path);
        }
    }
    return replaceable;
}

// Before anything is made: a folder this user may not change, or a file that cannot be
// replaced (read-only, held by the game past the wait, denied), stops the sweep with nothing
// written and no file begun. One look per file: a file the game opens later is met by its
// replacement, and the journal then finishes what was begun.
void checkRights(platform::FileSystem& files, const std::vector<std::string>& names) {
    const platform::Status folder = files.checkFolderChangeable("");
    if (!folder) {
        refuse(say(Text::thisFolder), say(Text::folderMayNotBeChangedInIt), folder,
               platform::ErrorKind::accessDenied);
    }
    for (const std::string& name : names) {
        const platform::Status replaceable = replaceableOnceNotHeld(files, name);
        if (!replaceable) {
            refuse(name, say(Text::cannotBeReplaced), replaceable, replaceable.kind);
        }
    }
}

bool endsInSav(const std::string& name) {
    static const std::string kExtension = ".sav";
    return name.size() >= kExtension.size() &&
           name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}

// All names first, the copies after: the listing stays untouched by the new files, and every
// file is visited exactly once.
std::vector<std::string> countryFilesOfThisFolder(platform::FileSystem& files) {
    std::unique_ptr<platform::DirectoryListing> listing = files.listDirectory("Country*.sav");
    if (!listing) {
        throw RewriteError(texts::sentence({say(Text::thisFolder), say(Text::cannotBeRead), "",
                                            say(Text::noCountryFileChanged), ""}));
    }
    std::vector<std::string> names;
    std::string name;
    while (listing->next(name)) {
        // The listing also matches through short 8.3 aliases ("Country1.savx"); only a real
        // ".sav" name, in lower case, counts.
        if (endsInSav(name)) {
            names.push_back(name);
        }
    }
    return names;
}

// One listing that reads the whole folder and finds no copy's name: the usual case, which needs
// no look at each name (on Windows each look at a missing name reads the folder again).
bool noCopyStandsHere(platform::FileSystem& files) {
    std::unique_ptr<platform::DirectoryListing> listing = files.listDirectory(kNewCopiesPattern);
    std::string name;
    return listing != nullptr && !listing->next(name);
}

// A file at a copy's name that the sweep could not replace (read-only, a folder, held) is not
// ours: found before the journal, it stops the run with nothing of it left behind, and stays
// until the player clears it. One we can replace is a copy a run left, and is written anew.
void refuseLeftoverCopies(platform::FileSystem& files, const std::vector<std::string>& names) {
    if (noCopyStandsHere(files)) {
        return;
    }
    for (const std::string& name : names) {
        const std::string copy = NewCopyName(name);
        const platform::Look look = files.lookAt(copy);
        platform::Status replaceable = look.status;
        if (replaceable && look.entry != platform::Entry::nothing) {
            replaceable = replaceableOnceNotHeld(files, copy);
        }
        if (!replaceable) {
            throw RewriteError(texts::sentence({copy, say(Text::copyInTheWay, {{"file", name}}),
                                                texts::reasonOf(replaceable), "", ""}) +
                                   " " + say(Text::noCountryFileChanged),
                               replaceable.kind);
        }
    }
}

// The sweep's journal could not be written or put on the disk, and what the files are now.
RewriteError recordNotWritten(const platform::Status& why, Text filesNow) {
    return RewriteError(
        texts::sentence(
            {"", say(Text::sweepRecordNotWritten, {{"file", filenames::kCountrySweepRecord}}),
             texts::reasonOf(why), "", ""}) +
            " " + say(filesNow),
        why.kind);
}

}  // namespace

PreparedSweep::PreparedSweep(platform::FileSystem& files, ProgressSink& progress,
                             const std::string& program)
    : files_(files) {
    const std::vector<std::string> names = countryFilesOfThisFolder(files_);
    if (names.empty()) {
        copiesPending_ = false;
        return;  // nothing to rewrite, nothing to record
    }
    checkRights(files_, names);
    refuseLeftoverCopies(files_, names);
    platform::Status failure;
    journal_ = journal::JournalFile::create(files_, filenames::kCountrySweepRecord,
                                            sweep_record::Plan(program, names), &failure);
    if (!journal_) {
        copiesPending_ = false;
        throw recordNotWritten(failure, Text::noCountryFileChanged);
    }
    names_ = names;
    try {
        // Deleted with the vector, unless they were put on the disk.
        std::vector<WrittenCopy> notYetOnDisk;
        const auto putOnDisk = [&] {
            for (WrittenCopy& copy : notYetOnDisk) {
                copy.PutOnDisk();
            }
            notYetOnDisk.clear();
        };
        for (const std::string& name : names) {
            progress.ReportFileStart(FileStartText(name));
            notYetOnDisk.push_back(WriteNewCopy(files_, name, RewriteOf(name)));
            progress.ReportFileResult(FileResultText(name, notYetOnDisk.back().changedPlayers()));
            if (notYetOnDisk.size() == kCopiesFlushedTogether) {
                putOnDisk();
            }
        }
        putOnDisk();
    } catch (const RewriteError& error) {
        Discard();
        throw RewriteError(error.what() + std::string(" ") + say(Text::sweepCopiesDeleted),
                           error.kind());
    } catch (...) {
        Discard();
        throw;
    }
}

PreparedSweep::~PreparedSweep() {
    if (copiesPending_) {
        Discard();
    }
}

void PreparedSweep::Discard() {
    // Our own files, complete or not: a copy that cannot be deleted is emptied by the next sweep,
    // and a journal left behind makes the next start delete the copies. So does a copy that
    // cannot be looked at: without the journal, nothing would tell whose it is.
    copiesPending_ = false;
    for (const std::string& name : names_) {
        const platform::Look copy = files_.lookAt(NewCopyName(name));
        if (!copy.status ||
            (copy.entry == platform::Entry::file && !files_.deleteFile(NewCopyName(name)))) {
            return;
        }
    }
    if (journal_) {
        (void)journal_->remove();  // left behind, it makes the next start delete the copies
        journal_.reset();
    }
}

void PreparedSweep::MarkCopiesMade() {
    if (!journal_) {
        return;  // nothing to rewrite
    }
    if (const platform::Status marked = journal_->reach(sweep_record::kCopiesMade); !marked) {
        throw recordNotWritten(marked, Text::noCountryFileChanged);
    }
}

void PreparedSweep::Commit() {
    copiesPending_ = false;
    if (!journal_) {
        return;  // nothing to replace
    }
    // From here on the copies belong to the journal: whatever happens, they stay. Their names
    // are put on the disk first, as a file's own flush is not promised to do that.
    platform::Status committed = files_.syncFolder(".");
    if (committed) {
        committed = journal_->reach(journal::kCommitted);
    }
    if (!committed) {
        throw recordNotWritten(committed, Text::sweepNotYetChanged);
    }
    for (const std::string& name : names_) {
        try {
            ReplaceWithNewCopy(files_, name);
        } catch (const RewriteError& error) {
            throw RewriteError(
                error.what() + std::string(" ") +
                    say(Text::sweepHalfReplaced, {{"file", filenames::kCountrySweepRecord}}),
                error.kind());
        }
    }
    const platform::Status removed = journal_->remove();
    if (!removed) {
        throw RewriteError(
            texts::sentence(
                {"", say(Text::sweepRecordNotDeleted, {{"file", filenames::kCountrySweepRecord}}),
                 texts::reasonOf(removed), "", ""}) +
                " " + say(Text::sweepRecordLeft),
            removed.kind);
    }
}

}  // namespace rewriter
