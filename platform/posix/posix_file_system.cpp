#include "posix/posix_file_system.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "posix/errno_status.h"
#include "posix/native_path.h"
#include "posix/posix_directory_listing.h"
#include "posix/posix_file_lock.h"
#include "posix/posix_file_streams.h"

namespace platform::posix {

namespace {

// Looks at the owner's bit alone, whoever is asking: 0444 lacks it, 0644 has it. access() would
// not do, since it tells root that it may write.
bool lacksWritePermission(const struct stat& info) {
    return (info.st_mode & S_IWUSR) == 0;
}

// O_CLOEXEC keeps the descriptor out of programs started later through exec. An open interrupted
// by a signal is repeated; any other error comes back as -1 with errno left for the caller to
// read.
int openRetrying(const std::string& path, int flags, mode_t mode = 0) {
    for (;;) {
        const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EINTR) {
            return descriptor;
        }
    }
}

// The caller may pass null when it does not want the reason.
void setFailure(Status* failure, int errorNumber) {
    if (failure != nullptr) {
        *failure = failureFor(errorNumber);
    }
}

// Rename without replacing, for file systems that lack RENAME_NOREPLACE: a hard link fails
// on an existing target by itself; folders cannot be linked and are checked first.
std::string folderOf(const std::string& nativePath) {
    // "/tmp/a" gives "/tmp", "/a" gives "/" and a bare "a" gives ".", so the result can always be
    // handed to a system call.
    const std::size_t slash = nativePath.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : nativePath.substr(0, slash);
}

Status renameWithoutReplaceFallback(const std::string& from, const std::string& to) {
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) {
        return failureFor(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        // rename() would silently replace an empty folder at the target, hence the look
        // beforehand.
        if (::lstat(to.c_str(), &info) == 0) {
            return failureFor(EEXIST);
        }
        if (::rename(from.c_str(), to.c_str()) != 0) {
            return failureFor(errno);
        }
        return Status::success();
    }
    // For a moment both names lead to the same file; the old one goes only after the new one
    // exists, so the content is never without a name.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return failureFor(errno);
    }
    if (::unlink(from.c_str()) != 0) {
        // The old name stays, so the new one is taken back. errno is copied first because that
        // second unlink may change it.
        const int error = errno;
        ::unlink(to.c_str());
        return failureFor(error);
    }
    return Status::success();
}

// Deletes the entry itself, as Windows does: a link, symbolic or hard, goes and what it points to
// is never touched; a read-only file stays (its owner lacks the write permission), and so does a
// folder. `missing` is what a name that is not there gives.
// What keeps an entry from going, as on Windows: a folder, or a read-only file (a link is never
// read-only itself).
Status mayGo(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        return failureFor(EISDIR);
    }
    if (!S_ISLNK(info.st_mode) && lacksWritePermission(info)) {
        return Status::failure(reasonFor(EACCES), ErrorKind::readOnly, Detail::readOnly);
    }
    return Status::success();
}

// Changes the mode of the entry at the name itself, never through a link: a link put there
// since the look is refused (EOPNOTSUPP), not followed.
Status changeOwnMode(const std::string& native, mode_t mode) {
    if (::fchmodat(AT_FDCWD, native.c_str(), mode, AT_SYMLINK_NOFOLLOW) != 0) {
        return failureFor(errno);
    }
    return Status::success();
}

Status deleteEntry(const std::string& native, Status missing) {
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0) {
        return errno == ENOENT ? missing : failureFor(errno);
    }
    if (const Status refused = mayGo(info); !refused) {
        return refused;
    }
    if (::unlink(native.c_str()) != 0) {
        return errno == ENOENT ? missing : failureFor(errno);
    }
    return Status::success();
}

}  // namespace

std::unique_ptr<InputFile> PosixFileSystem::openForReading(const std::string& path,
                                                           Status* failure) {
    const int descriptor = openRetrying(toNativePath(path), O_RDONLY);
    if (descriptor < 0) {
        setFailure(failure, errno);
        return nullptr;
    }
    // Linux opens a folder for reading; Windows refuses, and so do we.
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        // info starts zeroed, so a failed fstat is not mistaken for a folder. The error is picked
        // before close(), which may change errno.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(descriptor);
        setFailure(failure, error);
        return nullptr;
    }
    // From here on the stream owns the descriptor and closes it.
    return std::make_unique<PosixInputFile>(descriptor);
}

std::unique_ptr<OutputFile> PosixFileSystem::openForWriting(const std::string& path,
                                                            Status* failure) {
    const std::string native = toNativePath(path);
    // Whatever stands at the name goes first, as itself; a read-only file or a folder stays.
    if (const Status cleared = deleteEntry(native, Status::success()); !cleared) {
        if (failure != nullptr) {
            *failure = cleared;
        }
        return nullptr;
    }
    // Exclusive, and never through a link: a name taken again since is refused, not followed.
    // A file we create ourselves is writable whatever the umask says.
    const int descriptor = openRetrying(native, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (descriptor < 0) {
        setFailure(failure, errno);
        return nullptr;
    }
    return std::make_unique<PosixOutputFile>(descriptor);
}

Status PosixFileSystem::renameFile(const std::string& from, const std::string& to) {
    const std::string nativeFrom = toNativePath(from);
    const std::string nativeTo = toNativePath(to);
    // With RENAME_NOREPLACE the kernel checks the target and renames in one step, so an existing
    // target gives EEXIST and stays as it was.
    if (::renameat2(AT_FDCWD, nativeFrom.c_str(), AT_FDCWD, nativeTo.c_str(), RENAME_NOREPLACE) ==
        0) {
        return Status::success();
    }
    // EINVAL comes from a file system without the flag, ENOSYS from a kernel without the call. A
    // folder moved into itself gives EINVAL too; the rename in the fallback then reports it again.
    if (errno == EINVAL || errno == ENOSYS) {
        return renameWithoutReplaceFallback(nativeFrom, nativeTo);
    }
    return failureFor(errno);
}

Status PosixFileSystem::replaceFile(const std::string& from, const std::string& to) {
    const std::string nativeFrom = toNativePath(from);
    const std::string nativeTo = toNativePath(to);
    // rename() would replace a read-only file too, and a folder is refused only when empty.
    struct stat info {};
    if (::lstat(nativeTo.c_str(), &info) == 0) {
        if (const Status refused = mayGo(info); !refused) {
            return refused;
        }
    } else if (errno != ENOENT) {
        return failureFor(errno);
    }
    if (::rename(nativeFrom.c_str(), nativeTo.c_str()) != 0) {
        return failureFor(errno);
    }
    return Status::success();
}

Status PosixFileSystem::deleteFile(const std::string& path) {
    return deleteEntry(toNativePath(path), failureFor(ENOENT));
}

Status PosixFileSystem::removeFolder(const std::string& path) {
    if (::rmdir(toNativePath(path).c_str()) != 0) {
        // POSIX lets rmdir say EEXIST for a folder that still holds something.
        return failureFor(errno == EEXIST ? ENOTEMPTY : errno);
    }
    return Status::success();
}

Status PosixFileSystem::createFolder(const std::string& path) {
    // The umask takes its bits away from 0777. Missing parent folders are not created, and an
    // existing name is a failure.
    if (::mkdir(toNativePath(path).c_str(), 0777) != 0) {
        return failureFor(errno);
    }
    return Status::success();
}

Look PosixFileSystem::lookAt(const std::string& path) {
    struct stat info {};
    // Follows links, so a link that leads nowhere counts as nothing. Whatever is not a folder, a
    // device included, counts as a file.
    if (::stat(toNativePath(path).c_str(), &info) == 0) {
        return {S_ISDIR(info.st_mode) ? Entry::folder : Entry::file, Status::success()};
    }
    // A missing name, or a missing folder on the way to it (a file standing where a folder
    // belongs included): nothing is there.
    if (errno == ENOENT || errno == ENOTDIR) {
        return {Entry::nothing, Status::success()};
    }
    // Here "nothing" means only that the look failed, as with EACCES; the status tells it from a
    // name that is really free.
    return {Entry::nothing, failureFor(errno)};
}

std::unique_ptr<DirectoryListing> PosixFileSystem::listDirectory(const std::string& pattern) {
    return PosixDirectoryListing::open(toNativePath(pattern));
}

std::optional<std::uint64_t> PosixFileSystem::fileSize(const std::string& path) {
    struct stat info {};
    // An empty file gives 0, while a folder or a name that cannot be looked at gives no value.
    if (::stat(toNativePath(path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::uint64_t> PosixFileSystem::freeSpace(const std::string& folder) {
    const std::string native = folder.empty() ? "." : toNativePath(folder);
    struct statvfs info {};
    if (::statvfs(native.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // f_bavail leaves out the blocks kept for root and counts in units of f_frsize: 1000 blocks of
    // 4096 give 4096000 bytes. The cast comes before the multiplication so that the product is
    // made in 64 bits.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

// POSIX lets a file that another program holds open be deleted and written anew, so "in use"
// never comes up here. The file is replaced by a rename, so its own mode matters only as the
// read-only attribute, which the programs clear themselves: unless the file is another user's.
Status PosixFileSystem::checkReplaceable(const std::string& path) {
    const std::string native = toNativePath(path);
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0) {
        return failureFor(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return failureFor(EISDIR);
    }
    const std::string folder = folderOf(native);
    // Deleting and renaming need write access to the folder that holds the file.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return failureFor(errno);
    }
    // Root may change any file's mode, and delete any file, as an administrator may.
    const uid_t user = ::geteuid();
    const bool ownsFile = user == 0 || user == info.st_uid;
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) {
        return failureFor(errno);
    }
    // In a sticky folder (as /tmp) only the owner of a file or of the folder may remove it.
    if ((folderInfo.st_mode & S_ISVTX) != 0 && !ownsFile && user != folderInfo.st_uid) {
        return Status::failure(reasonFor(EPERM), ErrorKind::accessDenied,
                               Detail::onlyOwnerMayDelete);
    }
    if (!S_ISLNK(info.st_mode) && lacksWritePermission(info)) {
        if (!ownsFile) {
            return Status::failure(reasonFor(EPERM), ErrorKind::accessDenied,
                                   Detail::readOnlyOfAnotherUser);
        }
        return Status::failure(reasonFor(EACCES), ErrorKind::readOnly, Detail::readOnly);
    }
    return Status::success();
}

// A deleted file's name goes at once here, however many hold it open: no file is denied for a
// moment, and a denial is a missing right.
Status PosixFileSystem::checkReplaceableWaitingOutDenial(const std::string& path) {
    return checkReplaceable(path);
}

Status PosixFileSystem::checkFolderChangeable(const std::string& folder) {
    const std::string native = folder.empty() ? "." : toNativePath(folder);
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0) {
        return failureFor(errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return failureFor(ENOTDIR);
    }
    if (::faccessat(AT_FDCWD, native.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return failureFor(errno);
    }
    return Status::success();
}

Status PosixFileSystem::clearReadOnly(const std::string& path) {
    const std::string native = toNativePath(path);
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0) {
        return failureFor(errno);
    }
    // A link is never read-only itself, and what it points to is not ours to change.
    if (S_ISLNK(info.st_mode)) {
        return Status::success();
    }
    return changeOwnMode(native, (info.st_mode & 07777) | S_IWUSR);
}

Status PosixFileSystem::syncFolder(const std::string& folder) {
    // A new file's name reaches the disk with its folder, not with the file's own content.
    const int descriptor = openRetrying(toNativePath(folder), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) {
        return failureFor(errno);
    }
    const int synced = ::fsync(descriptor);
    // Copied before close() can change it; it counts only when the sync has failed.
    const int error = errno;
    ::close(descriptor);
    return synced == 0 ? Status::success() : failureFor(error);
}

bool PosixFileSystem::isReadOnly(const std::string& path) {
    struct stat info {};
    return ::lstat(toNativePath(path).c_str(), &info) == 0 && !S_ISLNK(info.st_mode) &&
           lacksWritePermission(info);
}

// A link cannot be made read-only itself: that fails, and what it points to stays as it was.
Status PosixFileSystem::makeReadOnly(const std::string& path) {
    const std::string native = toNativePath(path);
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0) {
        return failureFor(errno);
    }
    if (S_ISLNK(info.st_mode)) {
        return failureFor(EOPNOTSUPP);
    }
    return changeOwnMode(native, (info.st_mode & 07777) & ~(S_IWUSR | S_IWGRP | S_IWOTH));
}

// Another program's open file never stops a rename or a deletion here: nothing to wait for.
Status PosixFileSystem::waitWhileHeld(const std::string& /*path*/) {
    return Status::success();
}

// Device and inode together identify a folder, so another spelling of its path or a link to it
// still matches. If either look fails, the answer is no.
bool PosixFileSystem::isCurrentFolder(const std::string& folder) {
    struct stat given {};
    struct stat current {};
    return ::stat(toNativePath(folder).c_str(), &given) == 0 && ::stat(".", &current) == 0 &&
           given.st_dev == current.st_dev && given.st_ino == current.st_ino;
}

LockAttempt PosixFileSystem::lockExclusively(const std::string& path) {
    return PosixFileLock::take(toNativePath(path));
}

LockLook PosixFileSystem::isLockHeldElsewhere(const std::string& path) {
    return PosixFileLock::look(toNativePath(path));
}

}  // namespace platform::posix
