/*
 * Gives a live file its old content back after a failed step, by renaming its backup over the live
 * name, and words the outcome for the user.
 */
#include "installer/put_back_live_file.h"

namespace installer {

std::string putBackLiveFile(platform::FileSystem& files, const std::string& livePath,
                            const std::string& backupPath, bool liveWasWritten) {
    const std::string contentIsIn = "; its content is in " + backupPath;
    // Only what the step itself wrote is deleted. The old content stays in the backup until the
    // rename, so a failure on either call loses none of it.
    if (liveWasWritten && files.exists(livePath)) {
        const platform::Status removed = files.deleteFile(livePath);
        if (!removed) {
            return livePath + " could not be removed to put it back (" + removed.why + ")" +
                   contentIsIn;
        }
    }
    const platform::Status renamed = files.renameFile(backupPath, livePath);
    if (!renamed) {
        return livePath + " could not be put back (" + renamed.why + ")" + contentIsIn;
    }
    return livePath + " was put back as it was";
}

void abortPuttingBack(InstallerContext& context, const std::string& errorText,
                      const std::string& livePath, const std::string& backupPath,
                      bool liveWasWritten, const std::string& subject, const std::string& what,
                      const std::string& why) {
    // Closed first, because a stream may still hold the live file or the backup open, and Windows
    // can refuse to delete or rename an open file.
    context.input.close();
    context.output.close();
    const std::string outcome =
        putBackLiveFile(context.files(), livePath, backupPath, liveWasWritten);
    context.abortRun(errorText, subject, what, why + "; " + outcome);
}

}  // namespace installer
