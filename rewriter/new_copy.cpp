#include "rewriter/new_copy.h"

#include <memory>
#include <optional>
#include <string_view>

#include "journal/side_files.h"
#include "rewriter/rewrite_error.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"
#include "textio/rewrite_lines.h"
#include "texts/sentence.h"

namespace rewriter {

namespace {

using texts::say;
using texts::Text;

// What failed with the file, and why, as the player reads it.
std::string failureOf(const std::string& file, const std::string& what,
                      const platform::Status& why) {
    return texts::sentence({file, what, texts::reasonOf(why), "", ""});
}

// Few reads and writes per file; the reader's and writer's buffers are kept from one file for
// the next (textio::ReusedBuffer), so that no file pays for fresh memory.
constexpr std::size_t kBufferSize = 1024 * 1024;

// Every line of the file through the rewrites into the copy, once. Returns the changed players.
long long runRewrites(textio::LineReader& reader, textio::LineWriter& writer, Rewrite rewrite) {
    CountryFileLines lines(rewrite);
    textio::rewriteLines(reader, writer, lines);
    lines.finish(writer);
    return lines.changedPlayers();
}

}  // namespace

Rewrite RewriteOf(const std::string& fileName) {
    return fileName == "country34.sav" || fileName == "country41.sav" ? Rewrite::clubsThenPlayers
                                                                      : Rewrite::players;
}

std::string NewCopyName(const std::string& fileName) {
    return fileName + ".new";
}

WrittenCopy::WrittenCopy(platform::FileSystem& files, std::string fileName,
                         std::unique_ptr<platform::OutputFile> file, long long changedPlayers)
    : files_(files),
      fileName_(std::move(fileName)),
      file_(std::move(file)),
      changedPlayers_(changedPlayers) {}

WrittenCopy::WrittenCopy(WrittenCopy&& other) noexcept
    : files_(other.files_),
      fileName_(std::move(other.fileName_)),
      file_(std::move(other.file_)),
      changedPlayers_(other.changedPlayers_),
      onDisk_(other.onDisk_) {
    other.onDisk_ = true;  // nothing left for it to delete
}

WrittenCopy::~WrittenCopy() {
    if (!onDisk_) {
        file_.reset();  // closed first: Windows deletes no file that is open
        // Best effort: a copy that stays is a side file of the sweep's journal, which the next
        // start deletes.
        (void)files_.deleteFile(NewCopyName(fileName_));
    }
}

void WrittenCopy::PutOnDisk() {
    const platform::Status synced = file_->syncToDisk();
    const platform::Status closed = file_->close();
    const platform::Status failed = synced ? closed : synced;
    if (!failed) {
        throw RewriteError(
            failureOf(fileName_, say(Text::newCopyNotOnDisk, {{"file", NewCopyName(fileName_)}}),
                      failed),
            failed.kind);
    }
    onDisk_ = true;
}

WrittenCopy WriteNewCopy(platform::FileSystem& files, const std::string& fileName,
                         Rewrite rewrite) {
    const std::string copyName = NewCopyName(fileName);
    platform::Status failure;
    std::unique_ptr<platform::OutputFile> output = files.openForWriting(copyName, &failure);
    if (!output) {
        // Whatever has that name is not ours to delete.
        throw RewriteError(
            failureOf(fileName, say(Text::newCopyNotCreated, {{"file", copyName}}), failure),
            failure.kind);
    }
    WrittenCopy copy(files, fileName, std::move(output), 0);
    std::unique_ptr<platform::InputFile> input = files.openForReading(fileName, &failure);
    if (!input) {
        throw RewriteError(failureOf(fileName, say(Text::cannotBeOpenedForReading), failure),
                           failure.kind);
    }

    textio::LineWriter writer(*copy.file_, kBufferSize);
    textio::LineReader reader(*input, kBufferSize);
    copy.changedPlayers_ = runRewrites(reader, writer, rewrite);
    const platform::Status read = reader.status();
    if (!read) {
        throw RewriteError(failureOf(fileName, say(Text::readingFailed), read), read.kind);
    }
    const platform::Status written = writer.finishLeavingOpen();
    if (!written) {
        throw RewriteError(
            failureOf(fileName, say(Text::writingNewCopyFailed, {{"file", copyName}}), written),
            written.kind);
    }
    return copy;
}

void ReplaceWithNewCopy(platform::FileSystem& files, const std::string& fileName) {
    const std::string copyName = NewCopyName(fileName);
    const std::optional<journal::SideStepFailure> stopped =
        journal::takeLiveName(files, {fileName, copyName, journal::Holds::newContent});
    if (!stopped) {
        return;
    }
    const journal::StoppedStep step = journal::describe(*stopped);
    // The copy replaces the file in one step: a failure leaves both as they were.
    throw RewriteError(
        texts::sentence({step.file, step.what, texts::reasonOf(stopped->why),
                         say(Text::fileAsItWasCopyBeside, {{"file", copyName}}), ""}),
        stopped->why.kind);
}

}  // namespace rewriter
