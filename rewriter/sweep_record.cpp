/*
 * Builds the journal a sweep writes and judges one found later. Plan turns each file name into a
 * side file entry; IsSweepJournal holds a found journal to the same form, so the two must change
 * together. Examine hands that check, with the search for leftover copies, to the journal's
 * general examination.
 */
#include "rewriter/sweep_record.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "filenames/shared_names.h"

#include "rewriter/country_file_rewriter.h"
#include "rewriter/new_copy.h"
#include "texts/catalogue.h"

namespace rewriter::sweep_record {

namespace {

using texts::say;
using texts::Text;

// The length test comes first, so that the comparison never reads past the end of `text`.
bool sameLetters(const std::string& text, std::size_t at, const std::string& word) {
    return text.size() >= at + word.size() &&
           std::equal(word.begin(), word.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// A copy beside a journal cut short, or a folder that cannot be read to tell.
std::string copyLeftBeside(platform::FileSystem& files) {
    // A folder that cannot be listed gets its own message rather than passing for one without
    // copies.
    std::unique_ptr<platform::DirectoryListing> listing = files.listDirectory(kNewCopiesPattern);
    if (listing == nullptr) {
        return say(Text::journalIncompleteFolderUnreadable);
    }
    std::string name;
    return listing->next(name) ? say(Text::journalIncompleteCopyThere, {{"file", name}}) : "";
}

}  // namespace

journal::Examination Examine(platform::FileSystem& files) {
    const journal::JournalChecks checks{
        [](const journal::Journal& found) {
            std::string why;
            return IsSweepJournal(found, why) ? "" : say(Text::notASweepJournal, {{"reason", why}});
        },
        copyLeftBeside};
    return journal::examineJournal(files, filenames::kCountrySweepRecord, checks);
}

journal::Journal Plan(const std::string& program, const std::vector<std::string>& names) {
    journal::Journal plan;
    plan.program = program;
    for (const std::string& name : names) {
        plan.sides.push_back({name, NewCopyName(name), journal::Holds::newContent});
    }
    return plan;
}

// The start matches in either letter case, the end only as written: "COUNTRY34.sav" passes,
// "Country34.SAV" does not. The length test, at least 7 + 4 characters, keeps the subtraction
// below from wrapping.
bool IsCountryFileName(const std::string& name) {
    static const std::string kStart = "country";
    static const std::string kEnd = ".sav";
    return name.size() >= kStart.size() + kEnd.size() && sameLetters(name, 0, kStart) &&
           name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) == 0 &&
           name.find_first_of("/\\:") == std::string::npos;
}

// Stops at the first mismatch; `why` stays untouched when the result is true.
bool IsSweepJournal(const journal::Journal& found, std::string& why) {
    if (!found.planned) {
        return true;  // cut short while it was written: nothing in it counts
    }
    if (found.program != kKorvelProgram && found.program != kUninstallerProgram) {
        why = say(Text::journalWrittenBy, {{"program", found.program}});
        return false;
    }
    if (!found.facts.empty() || !found.children.empty()) {
        why = say(Text::linesASweepNeverWrites);
        return false;
    }
    for (const journal::SideFile& side : found.sides) {
        // The copy's name is worked out again from the live name, so "country34.sav" cannot be
        // paired with another file's copy.
        if (!IsCountryFileName(side.live) || side.side != NewCopyName(side.live) ||
            side.holds != journal::Holds::newContent) {
            why = say(Text::namesNoSweepWrites, {{"live", side.live}, {"file", side.side}});
            return false;
        }
    }
    // Neither the order nor the repetition of marks is checked, and a journal without marks
    // passes.
    for (const std::string& mark : found.reached) {
        if (mark != journal::kCommitted && mark != kCopiesMade) {
            why = say(Text::linesASweepNeverWrites);
            return false;
        }
    }
    return true;
}

}  // namespace rewriter::sweep_record
