#include "posix/posix_file_lock.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "posix/errno_status.h"

namespace platform::posix {

namespace {

// The lock file is removed by its path when the lock ends; the current folder may have changed
// by then.
std::string absolute(const std::string& path) {
    if (!path.empty() && path.front() == '/') {
        return path;
    }
    char* folder = ::getcwd(nullptr, 0);
    if (folder == nullptr) {
        return path;
    }
    std::string result = folder;
    ::free(folder);
    return result + "/" + path;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int lockWithoutWaiting(int descriptor) {
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

// Never follows a symbolic link: one at the name fails with ELOOP (and, with O_CREAT, makes no
// file where it points).
int openLockFile(const std::string& path, int creation) {
    int descriptor;
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | creation, 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

}  // namespace

PosixFileLock::PosixFileLock(std::string absolutePath, int descriptor)
    : absolutePath_(std::move(absolutePath)), descriptor_(descriptor) {}

LockAttempt PosixFileLock::take(const std::string& path) {
    const std::string fullPath = absolute(path);
    LockAttempt attempt;
    for (;;) {
        // Read access is enough for flock(), and lets a lock file that lost its write
        // permission still be taken.
        const int descriptor = openLockFile(fullPath, O_CREAT);
        if (descriptor < 0 && errno == ELOOP) {
            // A symbolic link is no lock of ours: it goes, as itself, and the lock is made anew.
            if (::unlink(fullPath.c_str()) != 0 && errno != ENOENT) {
                attempt.failure = failureFor(errno);
                return attempt;
            }
            continue;
        }
        if (descriptor < 0) {
            attempt.failure = failureFor(errno);
            return attempt;
        }
        struct stat held {};
        if (::fstat(descriptor, &held) != 0 || S_ISDIR(held.st_mode)) {
            const int error = S_ISDIR(held.st_mode) ? EISDIR : errno;
            ::close(descriptor);
            attempt.failure = failureFor(error);
            return attempt;
        }
        const int error = lockWithoutWaiting(descriptor);
        if (error != 0) {
            ::close(descriptor);
            if (error == EWOULDBLOCK) {
                attempt.heldElsewhere = true;
            } else {
                attempt.failure = failureFor(error);
            }
            return attempt;
        }
        // The holder before us removes the file before it lets go of the lock: if the path no
        // longer names the file we locked, we hold a lock on a file nobody else can find.
        struct stat named {};
        const bool namedOk = ::lstat(fullPath.c_str(), &named) == 0;
        const int namedError = errno;
        if (namedOk && sameFile(held, named)) {
            attempt.lock.reset(new PosixFileLock(fullPath, descriptor));
            return attempt;
        }
        ::close(descriptor);
        if (!namedOk && namedError != ENOENT) {
            attempt.failure = failureFor(namedError);
            return attempt;
        }
    }
}

PosixFileLock::~PosixFileLock() {
    // Removed while still locked, so that nobody takes the old file after us; and only when
    // the path still names our file.
    struct stat held {};
    struct stat named {};
    if (::fstat(descriptor_, &held) == 0 && ::lstat(absolutePath_.c_str(), &named) == 0 &&
        sameFile(held, named)) {
        ::unlink(absolutePath_.c_str());
    }
    ::close(descriptor_);
}

LockLook PosixFileLock::look(const std::string& path) {
    LockLook look;
    const int descriptor = openLockFile(path, 0);
    if (descriptor < 0) {
        // No file, or a symbolic link, which no run of ours holds.
        if (errno != ENOENT && errno != ELOOP) {
            look.status = failureFor(errno);
        }
        return look;
    }
    // A shared lock is refused exactly while a run holds the file's exclusive one; it is let go
    // at once with the descriptor.
    int error = 0;
    while (::flock(descriptor, LOCK_SH | LOCK_NB) != 0) {
        if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    ::close(descriptor);
    if (error == EWOULDBLOCK) {
        look.heldElsewhere = true;
    } else if (error != 0) {
        look.status = failureFor(error);
    }
    return look;
}

}  // namespace platform::posix
