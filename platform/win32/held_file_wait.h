#pragma once

#include <windows.h>

#include <string>

#include "platform/status.h"

namespace platform::win32 {

// Virus scanners and the search indexer open new and changed files for a moment, and the game or
// its editor may still be closing: a call refused for such a reason is tried again, with growing
// pauses, for this long before it counts as failed.
constexpr DWORD kHeldFileWaitMilliseconds = 5000;
// An access denial is a hold only while a file that another program deletes is on its way out,
// which takes a moment; a missing right stays. It is tried again for this long only.
constexpr DWORD kAccessDeniedWaitMilliseconds = 1000;

// Whether failing with `error` on the file at `path` may pass by itself: another program holds
// it (a sharing or lock violation), or access to it is denied while it is neither read-only nor
// a folder (as for a file another program deletes while it still has it open). Read-only stays
// read-only, and a folder stays a folder: those are never waited for.
bool mayPassByItself(DWORD error, const std::wstring& path);

// The pauses of one wait: short at first, longer as it goes on, until the bound is reached.
class HeldFileWait {
  public:
    HeldFileWait();
    // Sleeps before the next try after a failure with `error`; false once the bound for that
    // error has passed and no try is left.
    bool pauseBeforeNextTry(DWORD error);

  private:
    ULONGLONG start_;
    DWORD nextPause_;
};

// Runs `attempt` (true on success, GetLastError() telling why not) until it succeeds, fails in a
// way that will not pass, or the wait is over. Returns its last result; GetLastError() is as the
// last try left it.
template <typename Attempt>
bool retryWhileHeld(const std::wstring& path, Attempt attempt) {
    HeldFileWait wait;
    for (;;) {
        if (attempt()) {
            return true;
        }
        const DWORD error = GetLastError();
        const bool tryAgain = mayPassByItself(error, path) && wait.pauseBeforeNextTry(error);
        SetLastError(error);
        if (!tryAgain) {
            return false;
        }
    }
}

// The failure of a call that waited, for GetLastError(): the system's words, and for a file that
// is still held, how long it was waited for.
Status heldFileFailureAt(const std::string& path);

}  // namespace platform::win32
