/*
 * Rewrites an art archive with its names exchanged. The archive is renamed to its backup, which is
 * then read block by block through an ArtScanner into an ArtOutputBuffer that fills a new file
 * under the old name. The rename must come first, as it frees that name and provides the input.
 * Both files are held by the context, and every failure leaves through its fail().
 */
#include "installer/art_archive_step.h"

#include <string>

#include "installer/art_output_buffer.h"
#include "installer/art_scanner.h"
#include "installer/steps.h"
#include "texts/catalogue.h"

namespace installer {
namespace {

const char* const kStepErrorText = "error2!!!";

class ArtArchiveRun {
  public:
    ArtArchiveRun(InstallerContext& context, const ArtArchiveStep& step)
        : context_(context), files_(context.files()), step_(step) {}

    void run() {
        context_.dot();
        // Checked before the rename, which could otherwise set a whole folder aside. No system
        // call has failed at this point, so the status is made by hand.
        if (context_.lookAt(step_.archive) == platform::Entry::folder) {
            fail(step_.archive, texts::say(texts::Text::isAFolderNotAnArchive),
                 platform::Status::failure(texts::say(texts::Text::folderLeftAsItIs),
                                           platform::ErrorKind::folder));
        }
        const platform::Status renamed = files_.renameFile(step_.archive, step_.backup);
        if (!renamed) {
            fail(step_.archive,
                 texts::say(texts::Text::cannotBeSetAsideAs, {{"file", step_.backup}}), renamed);
        }
        platform::Status failure;
        if (!context_.input.open(files_, step_.backup, &failure)) {
            fail(step_.backup, texts::say(texts::Text::cannotBeOpenedForReading), failure);
        }
        // Hundreds of megabytes read once: kept in the cache they would only crowd it.
        context_.input.file().willBeReadOnce();
        if (!context_.output.open(files_, step_.archive, &failure)) {
            fail(step_.archive, texts::say(texts::Text::cannotBeOpenedForWriting), failure);
        }
        copy();
    }

  private:
    void copy() {
        platform::InputFile& backup = context_.input.file();
        platform::OutputFile& archive = context_.output.file();
        ArtOutputBuffer output(archive, kArtBlockSize);
        ArtScanner scanner(step_, output, kArtBlockSize);
        for (;;) {
            // The read space is asked for in each round, because scan() may place the next read
            // elsewhere in its buffer.
            const std::size_t count = backup.read(scanner.readSpace(), scanner.readSpaceSize());
            if (count == 0) {
                break;
            }
            // An unfinished name at the end of a block is carried over: after "country_4" the
            // scanner waits for the next byte before it decides.
            scanner.scan(count);
            writeDots(scanner.takeDots());
            // The sink's writeBytes returns nothing, so a failed write shows only in this flag;
            // testing it once a block stops the copy early.
            if (output.failed()) {
                fail(step_.archive, texts::say(texts::Text::cannotBeWritten), archive.status());
            }
        }
        // A read error also ends the loop with a count of 0 and must not pass for the end of the
        // backup.
        if (!backup.status()) {
            fail(step_.backup, texts::say(texts::Text::cannotBeRead), backup.status());
        }
        // Settles the carried bytes now that no more will come: a last "country_4" is copied as it
        // is. It may still earn dots and hand bytes to `output`, so the dots and the flush come
        // after it.
        scanner.finish();
        writeDots(scanner.takeDots());
        if (!output.flush()) {
            fail(step_.archive, texts::say(texts::Text::cannotBeWritten), archive.status());
        }
        context_.input.close();
        // A write error may be reported only on closing, so the step is not done until this
        // succeeds.
        const platform::Status closed = context_.output.close();
        if (!closed) {
            fail(step_.archive, texts::say(texts::Text::cannotBeWritten), closed);
        }
    }

    // All dots earned by one block in one write: the same characters as one write per dot.
    void writeDots(std::uint64_t count) {
        if (count > 0) {
            context_.console().write(std::string(static_cast<std::size_t>(count), '.'));
        }
    }

    [[noreturn]] void fail(const std::string& subject, const std::string& what,
                           const platform::Status& why) {
        context_.fail(kStepErrorText, subject, what, why);
    }

    InstallerContext& context_;
    platform::FileSystem& files_;
    const ArtArchiveStep& step_;
};

}  // namespace

void swapArtArchive(InstallerContext& context, const ArtArchiveStep& step) {
    ArtArchiveRun(context, step).run();
}

// The three steps differ only in their tables: the second alone changes the archive's length, and
// the first alone adds a dot per million passes to the dot for each name.
void swapArt01(InstallerContext& context) {
    swapArtArchive(context, art01Step());
}
void swapArt02(InstallerContext& context) {
    swapArtArchive(context, art02Step());
}
void swapArt03(InstallerContext& context) {
    swapArtArchive(context, art03Step());
}

}  // namespace installer
