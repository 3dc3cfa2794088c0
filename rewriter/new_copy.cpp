#include "rewriter/new_copy.h"

#include <memory>
#include <string_view>

#include "rewriter/club_index_stage.h"
#include "rewriter/player_index_stage.h"
#include "rewriter/rewrite_error.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"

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

// The end of every chain: the lines go into the copy.
class CopyStage : public LineStage {
  public:
    explicit CopyStage(textio::LineWriter& writer) : writer_(writer) {}
    void take(std::string_view line) override { writer_.writeLine(line); }
    void finish() override {}

  private:
    textio::LineWriter& writer_;
};

// The copy while it is being written: deleted again unless it was completed. Made before the
// copy is opened, so that the copy is closed before this deletes it (Windows deletes no file
// that is open).
class CopyInProgress {
  public:
    CopyInProgress(platform::FileSystem& files, std::string name)
        : files_(files), name_(std::move(name)) {}
    ~CopyInProgress() {
        if (!kept_) {
            files_.deleteFile(name_);
        }
    }
    CopyInProgress(const CopyInProgress&) = delete;
    CopyInProgress& operator=(const CopyInProgress&) = delete;
    void keep() { kept_ = true; }

  private:
    platform::FileSystem& files_;
    const std::string name_;
    bool kept_ = false;
};

// Feeds every line of `reader` through the rewrites into `copy`; returns the changed players.
long long runRewrites(textio::LineReader& reader, LineStage& copy, Rewrite rewrite) {
    PlayerIndexStage players(copy);
    ClubIndexStage clubsThenPlayers(players);
    ClubIndexStage clubsOnly(copy);
    LineStage* start = &players;
    if (rewrite == Rewrite::clubs) {
        start = &clubsOnly;
    } else if (rewrite == Rewrite::clubsThenPlayers) {
        start = &clubsThenPlayers;
    }
    std::string_view line;
    while (reader.readLine(line)) {
        start->take(line);
    }
    start->finish();
    return players.changedPlayers();
}

}  // namespace

std::string NewCopyName(const std::string& fileName) {
    return fileName + ".new";
}

long long WriteNewCopy(platform::FileSystem& files, const std::string& fileName, Rewrite rewrite) {
    const std::string copyName = NewCopyName(fileName);
    CopyInProgress copyInProgress(files, copyName);
    std::string why;
    std::unique_ptr<platform::OutputFile> output = files.openForWriting(copyName, &why);
    if (!output) {
        copyInProgress.keep();  // whatever has that name is not ours
        throw RewriteError(fileName + ": its new copy " + copyName +
                           " cannot be created: " + endSentence(why));
    }
    std::unique_ptr<platform::InputFile> input = files.openForReading(fileName, &why);
    if (!input) {
        throw RewriteError(fileName + ": cannot be opened for reading: " + endSentence(why));
    }

    textio::LineWriter writer(*output, kBufferSize);
    textio::LineReader reader(*input, kBufferSize);
    CopyStage copy(writer);
    const long long changedPlayers = runRewrites(reader, copy, rewrite);
    const platform::Status read = reader.status();
    if (!read) {
        throw RewriteError(fileName + ": reading failed: " + endSentence(read.why), read.kind);
    }
    const platform::Status written = writer.finishOnDisk();
    if (!written) {
        throw RewriteError(fileName + ": writing its new copy " + copyName +
                               " failed: " + endSentence(written.why),
                           written.kind);
    }
    copyInProgress.keep();
    return changedPlayers;
}

void ReplaceWithNewCopy(platform::FileSystem& files, const std::string& fileName) {
    const std::string copyName = NewCopyName(fileName);
    const platform::Status deleted = files.deleteFile(fileName);
    if (!deleted) {
        throw RewriteError(fileName + ": cannot be deleted to make way for its rewritten copy: " +
                               endSentence(deleted.why) + " The file is as it was; its " +
                               "rewritten copy is beside it as " + copyName + ".",
                           deleted.kind);
    }
    const platform::Status renamed = files.renameFile(copyName, fileName);
    if (!renamed) {
        throw RewriteError(fileName + ": its rewritten copy " + copyName +
                               " cannot be renamed to it: " + endSentence(renamed.why) +
                               " The file was already deleted: its rewritten content is in " +
                               copyName + ".",
                           renamed.kind);
    }
}

}  // namespace rewriter
