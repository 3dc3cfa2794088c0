#pragma once

#include <string>
#include <utility>

namespace platform {

// What kind of failure a call met, so that callers can choose what to tell the player (free some
// space, close the game, clear the read-only attribute) without reading the system's texts.
enum class ErrorKind {
    none,
    notFound,       // no such file or folder
    alreadyExists,  // the target name is taken
    notEmpty,       // a folder that still holds something
    readOnly,       // the file has the read-only attribute
    inUse,          // another program holds the file open
    diskFull,       // no space left on the drive
    accessDenied,   // the user may not do this here
    folder,         // a folder stands where a file belongs
    other,
};

// What this layer knows beyond the system's own reason, as data: the layer above says it in the
// player's language, as it says how long a held file was waited for.
enum class Detail {
    none,
    readOnly,               // the file is read-only
    readOnlyOfAnotherUser,  // the file is read-only and belongs to another user
    onlyOwnerMayDelete,     // the folder lets only a file's owner delete it, and it is another's
    nothingWritten,         // the system took none of the bytes it was given
    alreadyClosed,          // the file was used after it was closed
    unnamedSystemError,     // the system has no words for `systemCode`
};

// Outcome of one operating-system call: success, or the system's own reason and its kind. A
// result is never dropped unseen: one ignored on purpose says why, as `(void)` with a comment.
struct [[nodiscard]] Status {
    bool ok = true;
    std::string why;
    ErrorKind kind = ErrorKind::none;
    // For `inUse`: how long the call waited for the other program before it gave up (0: not
    // waited). The layer above says so in the player's words; `why` stays the system's own.
    unsigned heldSeconds = 0;
    // Said after `why`, in the player's words.
    Detail detail = Detail::none;
    // The system's number for the failure, for `Detail::unnamedSystemError`.
    unsigned long systemCode = 0;

    static Status success() { return {}; }
    static Status failure(std::string reason, ErrorKind kind = ErrorKind::other,
                          Detail detail = Detail::none) {
        return {false, std::move(reason), kind, 0, detail, 0};
    }
    explicit operator bool() const { return ok; }
};

}  // namespace platform
