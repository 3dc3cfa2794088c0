#pragma once

// How a run of the installer ended, as its exit status tells the uninstaller (and any caller).
namespace runrecord {

enum ExitStatus : int {
    kCompleted = 0,              // every step done, no warning
    kFailed = 1,                 // a step failed; the run was undone (the message says whether
                                 // the undo could finish, else the next start finishes it)
    kCompletedWithWarnings = 2,  // done, with a designed skip (a country file missing, say)
    kRefused = 3,                // nothing was changed: a check said no
    kRecovered = 4,              // an earlier, interrupted run was undone or finished instead
};

}  // namespace runrecord
