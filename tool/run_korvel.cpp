#include "tool/run_korvel.h"

#include <exception>

#include "exitstatus/exit_status.h"
#include "journal/file_names.h"
#include "rewriter/country_file_rewriter.h"
#include "rewriter/interrupted_sweep.h"
#include "tool/banner.h"
#include "tool/console_progress_sink.h"

namespace korvel {

namespace {

const char kAnotherRun[] =
    "Another run of korvel or of Pellox-UnInstall.exe is rewriting the country files of this "
    "folder. Nothing was changed; wait until it has ended.";

const char kUninstallGoingOn[] =
    "Pellox-UnInstall.exe is removing the patch from this folder, or was cut off while it did. "
    "Nothing was changed; wait until it has ended, or start Pellox-UnInstall.exe to finish it.";

// Korvel meets the uninstaller's sweep journal only without the uninstaller's own journal, which
// it refuses first. No run leaves that, and the uninstaller refuses it too: moving it out is what
// settles the folder.
const char kUninstallersSweepAlone[] =
    "The file \"country_sweep.run\" in this folder tells of a run of Pellox-UnInstall.exe, but "
    "the uninstall it belonged to left no \"Pellox-UnInstall.run\" beside it: no run of this "
    "patch leaves it so, and no program finishes it. It is left as it is, and nothing was "
    "changed. If it came along with a folder copied from elsewhere, move it out of the game "
    "folder and start korvel again.";

// The system's reason as the end of a sentence: Windows' own texts already end in a full stop.
std::string endSentence(const std::string& why) {
    return !why.empty() && why.back() == '.' ? why : why + ".";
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

// What the player reads after an earlier run was found unfinished and put right.
void reportEarlierRun(platform::Console& console, const rewriter::InterruptedSweep& earlier) {
    const std::string program =
        earlier.program.empty() ? std::string(rewriter::kKorvelProgram) : earlier.program;
    if (earlier.found == rewriter::InterruptedSweep::Found::finished) {
        console.writeLine("An earlier run of " + program +
                          " in this folder was interrupted while it replaced the country files "
                          "by their rewritten copies. That is finished now: all " +
                          std::to_string(earlier.files) + " files are rewritten once.");
        console.writeLine(
            "Nothing was rewritten again: korvel is run once per folder (a second "
            "run would exchange the clubs of country 34 and 41 back).");
    } else {
        console.writeLine("An earlier run of " + program +
                          " in this folder was interrupted before it changed any country file. "
                          "Its copies are deleted; start korvel again to rewrite the files.");
    }
}

// The run up to its end, whichever end that is; the prompt and the wait follow every one.
int RunUpToThePrompt(platform::Platform& platform) {
    platform::Console& console = platform.console;
    WriteBanner(console);

    // Held to the end of the run; the system lets go of it however the process ends.
    const platform::LockAttempt lock =
        platform.files.lockExclusively(journal::names::kCountryFilesLock);
    if (!lock.lock) {
        if (lock.heldElsewhere) {
            console.writeError(std::string(kAnotherRun) + "\r\n");
            return exitstatus::kRefused;
        }
        console.writeError(std::string("korvel cannot work in this folder: its lock file ") +
                           journal::names::kCountryFilesLock +
                           " cannot be made: " + endSentence(lock.failure.why) +
                           " Nothing was changed. " + rewriter::WhatToDoAbout(lock.failure.kind) +
                           ", then start korvel again.\r\n");
        return exitstatus::kFailed;
    }

    // An uninstall owns the country files from its journal's start to its end, and one that was
    // cut off is finished by its own next start.
    const platform::Look uninstall = platform.files.lookAt(journal::names::kUninstallerRecord);
    if (!uninstall.status) {
        console.writeError(std::string("korvel cannot work in this folder: ") +
                           journal::names::kUninstallerRecord + " cannot be looked at: " +
                           endSentence(uninstall.status.why) + " Nothing was changed. " +
                           rewriter::WhatToDoAbout(uninstall.status.kind) +
                           ", then start korvel again.\r\n");
        return exitstatus::kFailed;
    }
    if (uninstall.entry != platform::Entry::nothing) {
        console.writeError(std::string(kUninstallGoingOn) + "\r\n");
        return exitstatus::kRefused;
    }

    try {
        const rewriter::InterruptedSweep earlier =
            rewriter::FinishInterruptedSweep(platform.files, rewriter::kKorvelProgram);
        if (earlier.found == rewriter::InterruptedSweep::Found::anotherProgram) {
            console.writeError(std::string(kUninstallersSweepAlone) + "\r\n");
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
        ConsoleProgressSink progress(console);
        rewriter::SweepCountryFiles(platform.files, progress, rewriter::kKorvelProgram);
    } catch (const rewriter::RewriteError& error) {
        // Standard output is never held back, so everything before stands above this.
        console.writeError(std::string(error.what()) + " " + rewriter::WhatToDoAbout(error.kind()) +
                           ", then start korvel again.\r\n");
        return exitstatus::kFailed;
    } catch (const std::exception& error) {
        console.writeError(std::string(error.what()) + "\r\n");
        return exitstatus::kFailed;
    }

    return exitstatus::kCompleted;
}

}  // namespace

int RunKorvel(platform::Platform& platform, const std::vector<std::string>& arguments) {
    const int status = RunUpToThePrompt(platform);
    // A started window closes with the program: an error or a refusal must stay readable too.
    promptAndWait(platform.console, arguments, status);
    return status;
}

}  // namespace korvel
