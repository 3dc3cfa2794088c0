#include "installer/recovery.h"

#include "installer/console_texts.h"
#include "installer/failure_advice.h"
#include "installer/file_names.h"
#include "installer/run_undo.h"
#include "runrecord/exit_status.h"
#include "runrecord/file_names.h"

namespace installer {
namespace {

int endRecovery(InstallerContext& context, int status) {
    context.platform.processes.runCommand(names::kPause);
    return status;
}

int stopWith(InstallerContext& context, const std::string& subject, const std::string& what,
             const platform::Status& why, const char* outcome) {
    context.console().writeError("\r\n" + subject + ": " + what +
                                 (why.why.empty() ? "" : ": " + why.why) + "\r\n" + outcome + " " +
                                 adviceFor(why.kind, RunMode::install) + "\r\n");
    return endRecovery(context, runrecord::kFailed);
}

}  // namespace

int recoverEarlierRun(InstallerContext& context, const std::vector<std::string>& recordLines) {
    platform::FileSystem& files = context.files();
    const std::string record = runrecord::names::kInstallerRecord;
    RecordedRun run;
    if (!parseRecordLines(recordLines, run)) {
        return stopWith(context, record, "is not a run record of this patch version",
                        platform::Status::failure("it is left as it is"),
                        "Nothing was changed. Move it out of the game folder if it is not ours.");
    }
    if (run.planWritten) {
        const std::optional<Problem> stopped =
            run.workComplete ? deleteLeftoverBackups(files, run) : undoRun(files, run);
        if (stopped) {
            return stopWith(context, stopped->subject, stopped->what, stopped->why,
                            run.workComplete ? texts::kCleanUpStopped : texts::kUndoStopped);
        }
    }
    const platform::Status removed = files.deleteFile(record);
    if (!removed) {
        return stopWith(context, record, "could not be deleted", removed,
                        "The game folder itself is in order.");
    }

    platform::Console& console = context.console();
    if (!run.planWritten) {
        console.writeLine(texts::kEarlierRunChangedNothing);
    } else if (run.workComplete) {
        console.writeLine(texts::kEarlierRunFinished);
        console.writeLine(run.mode == RunMode::install ? texts::kPatchIsInstalled
                                                       : texts::kPatchIsRemoved);
    } else {
        console.writeLine(texts::kEarlierRunUndone);
        console.writeLine(run.mode == RunMode::install ? texts::kStartInstallAgain
                                                       : texts::kStartUninstallAgain);
    }
    return endRecovery(context, runrecord::kRecovered);
}

}  // namespace installer
