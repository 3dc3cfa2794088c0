#include "rewriter/new_copy.h"

#include "rewriter/rewrite_error.h"

namespace rewriter {

namespace {

// Small enough for the allocator to hand the same memory to the next file's buffers: larger
// ones are mapped afresh for every file, and zeroing and faulting them in cost more than the
// extra reads and writes of a smaller buffer.
constexpr std::size_t kBufferSize = 64 * 1024;

// The system's reason as the end of a sentence: Windows' own texts already end in a full stop.
std::string endSentence(const std::string& why) {
    if (!why.empty() && why.back() == '.') {
        return why;
    }
    return why + ".";
}

}  // namespace

NewCopy::NewCopy(platform::FileSystem& files, const std::string& fileName)
    : files_(files), fileName_(fileName), newCopyName_(fileName + ".new") {
    std::string why;
    output_ = files_.openForWriting(newCopyName_, &why);
    if (!output_) {
        throw RewriteError(fileName_ + ": its new copy " + newCopyName_ +
                           " cannot be created: " + endSentence(why) + " The file is unchanged.");
    }
    writer_.emplace(*output_, kBufferSize);
    input_ = files_.openForReading(fileName_, &why);
    if (!input_) {
        // The destructor does not run for a constructor that throws: clean up here.
        closeFiles();
        files_.deleteFile(newCopyName_);
        throw RewriteError(fileName_ + ": cannot be opened for reading: " + endSentence(why));
    }
    reader_.emplace(*input_, kBufferSize);
}

NewCopy::~NewCopy() {
    closeFiles();
    if (!keepNewCopy_) {
        files_.deleteFile(newCopyName_);
    }
}

void NewCopy::closeFiles() {
    // Input first, then the copy; an unfinished copy is closed without its buffered tail.
    reader_.reset();
    input_.reset();
    writer_.reset();
    output_.reset();
}

bool NewCopy::atEnd() {
    const bool end = reader_->atEnd();
    if (end) {
        throwIfReadFailed();
    }
    return end;
}

void NewCopy::readNext() {
    if (!reader_->readLine(line_)) {
        line_ = {};
        throwIfReadFailed();
    }
}

void NewCopy::passOn(int count) {
    // Lines whose bytes are the copy's already go over in runs; the last one is read, so that
    // line() is it.
    for (int left = count; left > 0;) {
        if (left > 1) {
            const textio::PassedLines run =
                reader_->passLines({static_cast<std::size_t>(left - 1), {}});
            if (run.count > 0) {
                writer_->write(run.bytes);
                left -= static_cast<int>(run.count);
                continue;
            }
        }
        readNext();
        write(line_);
        --left;
    }
}

void NewCopy::passOnLinesNotBeginningWith(char first) {
    const textio::LinesAhead ahead(textio::LinesAhead::kAll, std::string_view(&first, 1));
    for (;;) {
        const textio::PassedLines run = reader_->passLines(ahead);
        if (run.count > 0) {
            writer_->write(run.bytes);
            continue;
        }
        // The next line goes on past the bytes read so far, ends in a bare LF, or is the one.
        if (atEnd() || reader_->nextByte() == first) {
            line_ = {};
            return;
        }
        readNext();
        write(line_);
    }
}

bool NewCopy::passOnThrough(std::string_view line) {
    for (;;) {
        if (atEnd()) {
            return false;
        }
        if (line_ == line) {
            return true;
        }
        if (!line.empty()) {
            passOnLinesNotBeginningWith(line[0]);  // none of them is the one
            if (atEnd()) {
                return false;
            }
        }
        passOn();
    }
}

void NewCopy::throwIfReadFailed() {
    const platform::Status status = reader_->status();
    if (!status) {
        throw RewriteError(fileName_ + ": reading failed: " + endSentence(status.why) +
                           " The file is unchanged.");
    }
}

void NewCopy::replaceOriginal() {
    reader_.reset();
    input_.reset();
    const platform::Status written = writer_->finish();
    writer_.reset();
    output_.reset();
    if (!written) {
        throw RewriteError(fileName_ + ": writing its new copy " + newCopyName_ +
                           " failed: " + endSentence(written.why) + " The file is unchanged.");
    }

    // From here on the copy is complete: whatever happens, it is kept.
    keepNewCopy_ = true;
    const platform::Status deleted = files_.deleteFile(fileName_);
    if (!deleted) {
        throw RewriteError(fileName_ + ": cannot be deleted to make way for its rewritten copy: " +
                           endSentence(deleted.why) +
                           " The file is unchanged; the rewritten copy is left "
                           "beside it as " +
                           newCopyName_ + ".");
    }
    const platform::Status renamed = files_.renameFile(newCopyName_, fileName_);
    if (!renamed) {
        throw RewriteError(fileName_ + ": its rewritten copy " + newCopyName_ +
                           " cannot be renamed to it: " + endSentence(renamed.why) +
                           " The file was already "
                           "deleted: its content is now only in " +
                           newCopyName_ + "; rename that file to " + fileName_ + ".");
    }
}

}  // namespace rewriter
