#include "rewriter/interrupted_sweep.h"

#include <algorithm>
#include <vector>

#include "rewriter/new_copy.h"
#include "rewriter/rewrite_error.h"
#include "rewriter/sweep_record.h"
#include "runrecord/file_names.h"
#include "runrecord/run_record.h"

namespace rewriter {

namespace {

const std::string kRecord = runrecord::names::kCountrySweepRecord;

std::string endSentence(const std::string& why) {
    return !why.empty() && why.back() == '.' ? why : why + ".";
}

const std::string kStillListed = " The replacement is not finished yet: " + kRecord +
                                 " still lists the files, and their rewritten copies are kept.";

void deleteRecord(platform::FileSystem& files) {
    const platform::Status deleted = files.deleteFile(kRecord);
    if (!deleted) {
        throw RewriteError(kRecord + ", the record of an interrupted run, cannot be deleted: " +
                               endSentence(deleted.why),
                           deleted.kind);
    }
}

// The record was cut short while it was written, before any file was replaced: the run's
// copies go. Every country file of the folder had its copy by then, listed or not.
void deleteCopies(platform::FileSystem& files, const std::vector<std::string>& listed) {
    std::vector<std::string> names = listed;
    if (auto listing = files.listDirectory("Country*.sav")) {
        for (std::string name; listing->next(name);) {
            names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        if (sweep_record::IsCountryFileName(name) && files.isFile(NewCopyName(name))) {
            files.deleteFile(NewCopyName(name));
        }
    }
}

void replaceListedFile(platform::FileSystem& files, const std::string& name) {
    const std::string copy = NewCopyName(name);
    if (!files.isFile(copy)) {
        return;  // replaced before the run was interrupted
    }
    if (files.exists(name)) {
        const platform::Status deleted = files.deleteFile(name);
        if (!deleted) {
            throw RewriteError(name + ": cannot be deleted to make way for its rewritten copy: " +
                                   endSentence(deleted.why) + kStillListed,
                               deleted.kind);
        }
    }
    const platform::Status renamed = files.renameFile(copy, name);
    if (!renamed) {
        throw RewriteError(name + ": its rewritten copy " + copy + " cannot be renamed to it: " +
                               endSentence(renamed.why) + kStillListed,
                           renamed.kind);
    }
}

}  // namespace

InterruptedSweep FinishInterruptedSweep(platform::FileSystem& files) {
    std::vector<std::string> lines;
    platform::Status failure;
    const runrecord::RecordFound found = runrecord::readRunRecord(files, kRecord, lines, &failure);
    if (found == runrecord::RecordFound::none) {
        return {};
    }
    if (found == runrecord::RecordFound::unreadable) {
        throw RewriteError(kRecord + ", the record of an interrupted run, cannot be read: " +
                               endSentence(failure.why) + " No country file was changed.",
                           failure.kind);
    }
    const sweep_record::Contents record = sweep_record::Read(lines);
    // Only what a sweep writes: a file from elsewhere must not steer deletions. A record without
    // a single whole line was cut short as it was created.
    const bool ours =
        (lines.empty() || !record.program.empty()) &&
        std::all_of(record.names.begin(), record.names.end(), sweep_record::IsCountryFileName);
    if (!ours) {
        throw RewriteError(kRecord + " is not a record of this patch. No file was changed. Move " +
                           kRecord + " out of this folder.");
    }
    InterruptedSweep result;
    result.program = record.program;
    result.files = record.names.size();
    if (!record.complete) {
        deleteCopies(files, record.names);
        deleteRecord(files);
        result.found = InterruptedSweep::Found::changedNothing;
        return result;
    }
    for (const std::string& name : record.names) {
        replaceListedFile(files, name);
    }
    deleteRecord(files);
    result.found = InterruptedSweep::Found::finished;
    return result;
}

}  // namespace rewriter
