#pragma once

// How a run of one of the programs ended, as its exit status tells the player's tools and the
// uninstaller, which reads the installer's.
namespace exitstatus {

enum ExitStatus : int {
    kCompleted = 0,              // every step done, no warning
    kFailed = 1,                 // a step failed; the run was undone (the message says whether
                                 // the undo could finish, else the next start finishes it)
    kCompletedWithWarnings = 2,  // done, with a designed skip (a country file missing, say)
    kRefused = 3,                // nothing was changed: a check said no
    kRecovered = 4,              // an earlier, interrupted run was undone or finished instead
};

}  // namespace exitstatus
