#include "posix/errno_status.h"

#include <cerrno>
#include <cstring>

namespace platform::posix {

std::string reasonFor(int errorNumber) {
    return std::strerror(errorNumber);
}

ErrorKind kindFor(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return ErrorKind::notFound;
        case EEXIST:
            return ErrorKind::alreadyExists;
        case ENOTEMPTY:
            return ErrorKind::notEmpty;
        case ENOSPC:
        case EDQUOT:
            return ErrorKind::diskFull;
        case EACCES:
        case EPERM:
            return ErrorKind::accessDenied;
        case EISDIR:
            return ErrorKind::folder;
        case EROFS:
            // A drive mounted read-only: there is no attribute to clear, and no right would help.
            return ErrorKind::other;
        case EBUSY:
        case ETXTBSY:
            return ErrorKind::inUse;
        default:
            return ErrorKind::other;
    }
}

// Takes the number as an argument, so callers can save errno before cleanup calls overwrite it.
Status failureFor(int errorNumber) {
    return Status::failure(reasonFor(errorNumber), kindFor(errorNumber));
}

}  // namespace platform::posix
