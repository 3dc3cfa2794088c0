#include "installer/art_archive_step.h"

#include <string>

#include "installer/art_output_buffer.h"
#include "installer/art_scanner.h"
#include "installer/steps.h"

namespace installer {
namespace {

const char* const kStepErrorText = "error2!!!";

class ArtArchiveRun {
  public:
    ArtArchiveRun(InstallerContext& context, const ArtArchiveStep& step)
        : context_(context), files_(context.files()), step_(step) {}

    void run() {
        context_.dot();
        if (files_.exists(step_.backup)) {
            // Its content may be all that is left of an archive; it is neither read as the
            // current archive nor overwritten.
            context_.abortRun(kStepErrorText, step_.backup,
                              "a backup from an earlier run that did not finish is in the way",
                              std::string(step_.archive) + " is left as it is");
        }
        if (files_.exists(step_.archive) && !files_.isFile(step_.archive)) {
            context_.abortRun(kStepErrorText, step_.archive, "is a folder, not an archive file",
                              "it is left as it is");
        }
        const platform::Status renamed = files_.renameFile(step_.archive, step_.backup);
        if (!renamed) {
            context_.abortRun(kStepErrorText, step_.archive,
                              std::string("cannot be set aside as ") + step_.backup, renamed.why);
        }

        std::string why;
        if (!context_.input.open(files_, step_.backup, &why)) {
            fail(step_.backup, "cannot be opened for reading", why, false);
        }
        // Only now that the backup is known to be readable is the archive's name reused.
        if (!context_.output.open(files_, step_.archive, &why)) {
            fail(step_.archive, "cannot be opened for writing", why, false);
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
            const std::size_t count = backup.read(scanner.readSpace(), scanner.readSpaceSize());
            if (count == 0) {
                break;
            }
            scanner.scan(count);
            writeDots(scanner.takeDots());
            if (output.failed()) {
                fail(step_.archive, "cannot be written", archive.status().why, true);
            }
        }
        const platform::Status readStatus = backup.status();
        if (!readStatus) {
            fail(step_.backup, "cannot be read", readStatus.why, true);
        }
        scanner.finish();
        writeDots(scanner.takeDots());
        if (!output.flush()) {
            fail(step_.archive, "cannot be written", archive.status().why, true);
        }
        context_.input.close();
        const platform::Status closed = context_.output.close();
        if (!closed) {
            fail(step_.archive, "cannot be written", closed.why, true);
        }
    }

    // All dots earned by one block in one write: the same characters as one write per dot.
    void writeDots(std::uint64_t count) {
        if (count > 0) {
            context_.console().write(std::string(static_cast<std::size_t>(count), '.'));
        }
    }

    // Puts the archive back as it was before the step and aborts the run.
    [[noreturn]] void fail(const std::string& subject, const std::string& what,
                           const std::string& why, bool archiveWasCreated) {
        context_.input.close();
        context_.output.close();
        context_.abortRun(kStepErrorText, subject, what,
                          why + "; " + putArchiveBack(archiveWasCreated));
    }

    // Returns where the archive's content is now, for the error line.
    std::string putArchiveBack(bool archiveWasCreated) {
        const std::string archive = step_.archive;
        const std::string backup = step_.backup;
        if (archiveWasCreated) {
            const platform::Status deleted = files_.deleteFile(archive);
            if (!deleted) {
                return "the unfinished " + archive + " cannot be removed (" + deleted.why +
                       "); its content from before this run is kept in " + backup;
            }
        }
        const platform::Status renamed = files_.renameFile(backup, archive);
        if (!renamed) {
            return "its content from before this run is kept in " + backup +
                   " (it cannot be renamed back: " + renamed.why + ")";
        }
        return archive + " is left as it was";
    }

    InstallerContext& context_;
    platform::FileSystem& files_;
    const ArtArchiveStep& step_;
};

}  // namespace

void swapArtArchive(InstallerContext& context, const ArtArchiveStep& step) {
    ArtArchiveRun(context, step).run();
}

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
