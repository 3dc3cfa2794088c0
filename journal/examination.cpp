/*
 * Sorts what stands at a journal's path into one of five findings. The file is read first, then
 * its format is judged, and only a journal that passes both reaches the program's own checks, of
 * which exactly one runs.
 */
#include "journal/examination.h"

#include "journal/journal_file.h"
#include "texts/sentence.h"

namespace journal {
namespace {

Examination refused(std::string reason) {
    Examination result;
    result.found = Examination::Found::refused;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

Examination examineJournal(platform::FileSystem& files, const std::string& path,
                           const JournalChecks& checks) {
    ReadJournal read = readJournal(files, path);
    Examination result;
    switch (read.found) {
        case Found::none:
            return result;
        case Found::unreadable:
            result.found = Examination::Found::unreadable;
            result.failure = read.failure;
            return result;
        case Found::tooLarge:
            return refused(texts::say(texts::Text::journalTooLarge));
        case Found::read:
            break;
    }
    if (read.verdict != Verdict::ours) {
        return refused(describe(read.verdict));
    }
    // A complete plan has its lines checked, a cut-short one has the folder checked for traces of
    // a run. The chosen function must be set, as calling an empty std::function throws.
    std::string wrong = read.journal.planned ? checks.lines(read.journal) : checks.runBegan(files);
    if (!wrong.empty()) {
        return refused(std::move(wrong));
    }
    // Read `planned` before the journal is moved into the result below.
    result.found =
        read.journal.planned ? Examination::Found::ours : Examination::Found::changedNothing;
    result.journal = std::move(read.journal);
    return result;
}

std::string unreadableJournalText(const std::string& path, const platform::Status& failure) {
    return texts::sentence({path, texts::say(texts::Text::isThereButCannotBeRead),
                            texts::reasonOf(failure), texts::say(texts::Text::nothingChanged), ""});
}

}  // namespace journal
