#include "tool/run_korvel.h"

#include <exception>
#include <optional>
#include <string>

#include "exitstatus/exit_status.h"
#include "filenames/shared_names.h"
#include "rewriter/country_file_rewriter.h"
#include "rewriter/interrupted_sweep.h"
#include "texts/catalogue.h"
#include "texts/player_console.h"
#include "texts/sentence.h"
#include "texts/window_title.h"
#include "tool/banner.h"
#include "tool/console_progress_sink.h"

namespace korvel {

namespace {

using texts::say;
using texts::Text;
using texts::wrapped;

std::string cannotWork(const std::string& file, Text what, const platform::Status& why) {
    return say(Text::korvelCannotWork,
               {{"file", file}, {"what", say(what)}, {"reason", texts::reasonOf(why)}}) +
           " " + texts::advice(why.kind, texts::Program::korvel);
}

// Why a new sweep here must wait, with the exit status that says so.
struct Refusal {
    int exitStatus;
    std::string message;
};

// The installer and the uninstaller change the country files of the database folder below the
// game folder: a sweep made there while one of them goes on, or was cut off, would be undone or
// overwritten by it. Looked at under korvel's own lock, as they look at korvel's under theirs.
std::optional<Refusal> patchRunAbove(platform::FileSystem& files) {
    const struct {
        const char* record;
        const char* lock;
        Text refusal;
    } kRunsAbove[] = {
        {filenames::kInstallerRecord, filenames::kInstallerLock,
         Text::installerGoesOnAboveForKorvel},
        {filenames::kUninstallerRecord, filenames::kUninstallerLock,
         Text::uninstallGoesOnAboveForKorvel},
    };
    for (const auto& run : kRunsAbove) {
        const std::string record = std::string(filenames::kFolderAbove) + run.record;
        const platform::Look look = files.lookAt(record);
        if (!look.status) {
            return Refusal{exitstatus::kFailed,
                           cannotWork(record, Text::cannotBeLookedAt, look.status)};
        }
        const std::string lockPath = std::string(filenames::kFolderAbove) + run.lock;
        const platform::LockLook lock = files.isLockHeldElsewhere(lockPath);
        if (!lock.status) {
            return Refusal{exitstatus::kFailed,
                           cannotWork(lockPath, Text::cannotBeLookedAt, lock.status)};
        }
        if (look.entry != platform::Entry::nothing || lock.heldElsewhere) {
            return Refusal{exitstatus::kRefused, say(run.refusal)};
        }
    }
    return std::nullopt;
}

// With "-run" nothing waits, and an I/O error ends the output with its message: no prompt
// follows it. Without it every run ends with the prompt and the wait.
void promptAndWait(platform::Console& console, const std::vector<std::string>& arguments,
                   int status) {
    const bool run = !arguments.empty() && arguments.front() == "-run";
    if (run && status == exitstatus::kFailed) {
        return;
    }
    console.write("press enter to quit");
    if (!run) {
        std::string ignored;
        console.readLine(ignored);  // end of input ends the wait too
    }
}

// What the player reads after an earlier run was found unfinished and put right: what happened,
// what the folder is now, and what to do.
void reportEarlierRun(platform::Console& console, const rewriter::InterruptedSweep& earlier) {
    const std::string program =
        earlier.program.empty() ? std::string(rewriter::kKorvelProgram) : earlier.program;
    const bool finished = earlier.found == rewriter::InterruptedSweep::Found::finished;
    const texts::Failure report =
        finished
            ? texts::Failure{"", say(Text::earlierSweepFinished, {{"program", program}}), "",
                             say(Text::earlierSweepFinishedNow,
                                 {{"count", std::to_string(earlier.files)}}),
                             say(Text::korvelRunsOnce)}
            : texts::Failure{"", say(Text::earlierSweepUndone, {{"program", program}}), "",
                             say(Text::earlierSweepCopiesDeleted), say(Text::startKorvelAgain)};
    console.writeLine(wrapped(texts::sentence(report)));
}

// The run up to its end, whichever end that is; the prompt and the wait follow every one.
int RunUpToThePrompt(platform::Platform& platform) {
    platform::Console& console = platform.console;
    WriteBanner(console);

    // Held to the end of the run; the system lets go of it however the process ends.
    const platform::LockAttempt lock = platform.files.lockExclusively(filenames::kCountryFilesLock);
    if (!lock.lock) {
        if (lock.heldElsewhere) {
            console.writeError(std::string(say(Text::anotherSweep)) + "\r\n");
            return exitstatus::kRefused;
        }
        console.writeError(
            cannotWork(filenames::kCountryFilesLock, Text::folderNotMade, lock.failure) + "\r\n");
        return exitstatus::kFailed;
    }

    // An uninstall owns the country files from its journal's start to its end, and one that was
    // cut off is finished by its own next start.
    const platform::Look uninstall = platform.files.lookAt(filenames::kUninstallerRecord);
    if (!uninstall.status) {
        console.writeError(
            cannotWork(filenames::kUninstallerRecord, Text::cannotBeLookedAt, uninstall.status) +
            "\r\n");
        return exitstatus::kFailed;
    }
    if (uninstall.entry != platform::Entry::nothing) {
        console.writeError(std::string(say(Text::uninstallGoingOnForKorvel)) + "\r\n");
        return exitstatus::kRefused;
    }

    ConsoleProgressSink progress(console);
    try {
        const rewriter::InterruptedSweep earlier =
            rewriter::FinishInterruptedSweep(platform.files, rewriter::kKorvelProgram);
        if (earlier.found == rewriter::InterruptedSweep::Found::anotherProgram) {
            console.writeError(std::string(say(Text::uninstallersSweepAloneForKorvel)) + "\r\n");
            return exitstatus::kRefused;
        }
        if (earlier.found == rewriter::InterruptedSweep::Found::notOurs) {
            console.writeError(earlier.problem + "\r\n");
            return exitstatus::kRefused;
        }
        if (earlier.found != rewriter::InterruptedSweep::Found::none) {
            reportEarlierRun(console, earlier);
            return exitstatus::kRecovered;
        }
        // Only a new sweep waits for them: putting its own journal right never does, so that
        // neither can wait for the other for ever.
        if (const std::optional<Refusal> refusal = patchRunAbove(platform.files)) {
            console.writeError(refusal->message + "\r\n");
            return refusal->exitStatus;
        }
        rewriter::SweepCountryFiles(platform.files, progress, rewriter::kKorvelProgram);
    } catch (const rewriter::RewriteError& error) {
        // Standard output is never held back, so everything before stands above this: the
        // file it stopped at ends its line first, and the counts above are not taken for
        // changes made.
        if (progress.lineOpen()) {
            console.writeError("\r\n");
        }
        if (progress.reported()) {
            console.writeError(std::string(say(Text::korvelFailed)) + "\r\n");
        }
        console.writeError(std::string(error.what()) + " " +
                           texts::advice(error.kind(), texts::Program::korvel) + "\r\n");
        return exitstatus::kFailed;
    } catch (const std::exception& error) {
        console.writeError(std::string(error.what()) + "\r\n");
        return exitstatus::kFailed;
    }

    return exitstatus::kCompleted;
}

}  // namespace

int RunKorvel(platform::Platform& outside, const std::vector<std::string>& arguments) {
    texts::PlayerConsole console(outside.console);
    console.setTitle(texts::windowTitle(Text::titleKorvel));
    platform::Platform platform{outside.files, outside.processes, console};
    const int status = RunUpToThePrompt(platform);
    // A started window closes with the program: an error or a refusal must stay readable too.
    promptAndWait(platform.console, arguments, status);
    return status;
}

}  // namespace korvel
