#include "win32/win32_file_system.h"

#include <windows.h>

#include "win32/file_security.h"
#include "win32/held_file_wait.h"
#include "win32/system_error_text.h"
#include "win32/wide_text.h"
#include "win32/win32_directory_listing.h"
#include "win32/win32_file_lock.h"
#include "win32/win32_file_streams.h"

namespace platform::win32 {
namespace {

Status outcome(BOOL succeeded) {
    return succeeded ? Status::success() : lastErrorFailure();
}

// For calls on a file that another program may hold for a moment: tried again while it does.
template <typename Call>
Status waitingOutcome(const std::string& path, Call call) {
    return retryWhileHeld(widen(path), call) ? Status::success() : heldFileFailureAt(path);
}

DWORD attributesOf(const std::string& path) {
    return GetFileAttributesW(widen(path).c_str());
}

// For an open that stands in for a deletion, a move or an attribute's change at a name: those
// act on a link at the name itself, so the open does too, not on what the link points to.
constexpr DWORD kOpenTheNameItself = FILE_FLAG_OPEN_REPARSE_POINT;

// The attributes SetFileAttributesW accepts.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_TEMPORARY;

Status setReadOnly(const std::string& path, bool readOnly) {
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return lastErrorFailure();
    }
    DWORD kept = attributes & kSettableAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    if (readOnly) {
        kept |= FILE_ATTRIBUTE_READONLY;
    }
    return outcome(
        SetFileAttributesW(widen(path).c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL));
}

// The identity of a folder: its volume and its index there, whatever path led to it.
bool folderIdentity(const std::wstring& folder, BY_HANDLE_FILE_INFORMATION& identity) {
    HANDLE handle = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool known = GetFileInformationByHandle(handle, &identity) != 0;
    CloseHandle(handle);
    return known;
}

}  // namespace

std::unique_ptr<InputFile> Win32FileSystem::openForReading(const std::string& path,
                                                           Status* failure) {
    return openInputFile(path, failure);
}

std::unique_ptr<OutputFile> Win32FileSystem::openForWriting(const std::string& path,
                                                            Status* failure) {
    return openOutputFile(path, failure);
}

Status Win32FileSystem::renameFile(const std::string& from, const std::string& to) {
    // Without flags MoveFileExW never replaces an existing target, and refuses another drive
    // rather than copying there (MoveFileW would copy: not in one step).
    const std::wstring target = widen(to);
    return waitingOutcome(from, [&, source = widen(from)] {
        return MoveFileExW(source.c_str(), target.c_str(), 0) != 0;
    });
}

Status Win32FileSystem::replaceFile(const std::string& from, const std::string& to) {
    // As a deletion would: a folder or a read-only file at the name stays, and is not waited for.
    const DWORD attributes = attributesOf(to);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return Status::failure(systemErrorText(ERROR_ACCESS_DENIED), ErrorKind::folder);
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return Status::failure(systemErrorText(ERROR_ACCESS_DENIED), ErrorKind::readOnly);
        }
    }
    // The file at the name is what the game or a scanner may hold: it is waited for.
    const std::wstring source = widen(from);
    return waitingOutcome(to, [&, target = widen(to)] {
        return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    });
}

Status Win32FileSystem::deleteFile(const std::string& path) {
    return waitingOutcome(path, [wide = widen(path)] { return DeleteFileW(wide.c_str()) != 0; });
}

Status Win32FileSystem::removeFolder(const std::string& path) {
    return waitingOutcome(path,
                          [wide = widen(path)] { return RemoveDirectoryW(wide.c_str()) != 0; });
}

Status Win32FileSystem::createFolder(const std::string& path) {
    return outcome(CreateDirectoryW(widen(path).c_str(), nullptr));
}

Look Win32FileSystem::lookAt(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return {(attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Entry::folder : Entry::file,
                Status::success()};
    }
    const DWORD error = GetLastError();
    // A missing name, or a missing folder on the way to it: nothing is there.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return {Entry::nothing, Status::success()};
    }
    return {Entry::nothing, failureAt(error, path)};
}

std::unique_ptr<DirectoryListing> Win32FileSystem::listDirectory(const std::string& pattern) {
    return startDirectoryListing(pattern);
}

std::optional<std::uint64_t> Win32FileSystem::fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<std::uint64_t> Win32FileSystem::freeSpace(const std::string& folder) {
    ULARGE_INTEGER available{};
    // The bytes this user may still write, quotas included.
    if (!GetDiskFreeSpaceExW(widen(folder.empty() ? "." : folder).c_str(), &available, nullptr,
                             nullptr)) {
        return std::nullopt;
    }
    return available.QuadPart;
}

Status Win32FileSystem::checkReplaceable(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return lastErrorFailure();
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Status::failure(systemErrorText(ERROR_ACCESS_DENIED), ErrorKind::folder);
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        // The programs clear the attribute themselves, where the user may change it at all: the
        // owner always may (Wine denies even the owner the open of a Unix read-only file).
        HANDLE handle = CreateFileW(widen(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, kOpenTheNameItself, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED &&
            !isOwnedByThisUser(widen(path))) {
            SetLastError(ERROR_ACCESS_DENIED);
            // Not refined by the path: at a read-only file that would read as the attribute.
            return lastErrorFailure();
        }
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
        return Status::failure(systemErrorText(ERROR_ACCESS_DENIED), ErrorKind::readOnly);
    }
    // Opening for deletion while sharing everything is refused exactly when another handle
    // holds the file without allowing its deletion.
    HANDLE handle = CreateFileW(widen(path).c_str(), DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, kOpenTheNameItself, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return lastErrorFailureAt(path);
    }
    CloseHandle(handle);
    return Status::success();
}

Status Win32FileSystem::checkReplaceableWaitingOutDenial(const std::string& path) {
    const Status replaceable = checkReplaceable(path);
    if (replaceable.kind != ErrorKind::accessDenied) {
        return replaceable;
    }
    // The wait ends once a file on its way out is gone, within the bound of an access denial.
    (void)waitWhileHeld(path);  // the check after it tells
    return checkReplaceable(path);
}

// The rights to add a file and a subfolder, asked of the folder's security and by opening the
// folder for them: nothing is made. Wine opens a folder whatever its Unix permissions say, but
// gives it a security that follows them. Deleting and renaming a file is the file's own DELETE
// right (or the folder's right to delete its entries), which checkReplaceable asks for.
Status Win32FileSystem::checkFolderChangeable(const std::string& folder) {
    const std::string path = folder.empty() ? "." : folder;
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return lastErrorFailure();
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return Status::failure(systemErrorText(ERROR_DIRECTORY), ErrorKind::notFound);
    }
    constexpr DWORD kAddEntries = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY;
    if (!folderSecurityAllows(widen(path), kAddEntries)) {
        return Status::failure(systemErrorText(ERROR_ACCESS_DENIED), ErrorKind::accessDenied);
    }
    HANDLE handle = CreateFileW(widen(path).c_str(), kAddEntries,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Not refined by the path: at a folder that would read as "a folder in the way".
        return lastErrorFailure();
    }
    CloseHandle(handle);
    return Status::success();
}

Status Win32FileSystem::clearReadOnly(const std::string& path) {
    return setReadOnly(path, false);
}

bool Win32FileSystem::isReadOnly(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

Status Win32FileSystem::makeReadOnly(const std::string& path) {
    return setReadOnly(path, true);
}

Status Win32FileSystem::waitWhileHeld(const std::string& path) {
    // The same open as checkReplaceable's: it fails exactly while a move or a deletion would.
    const std::wstring wide = widen(path);
    const bool free = retryWhileHeld(wide, [&] {
        HANDLE handle = CreateFileW(wide.c_str(), DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, kOpenTheNameItself, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            return false;
        }
        CloseHandle(handle);
        return true;
    });
    if (free) {
        return Status::success();
    }
    const Status failure = heldFileFailureAt(path);
    // Only a holder is reported: whatever else is wrong, the command itself meets and tells.
    return failure.kind == ErrorKind::inUse ? failure : Status::success();
}

bool Win32FileSystem::isCurrentFolder(const std::string& folder) {
    BY_HANDLE_FILE_INFORMATION given{};
    BY_HANDLE_FILE_INFORMATION current{};
    if (!folderIdentity(widen(folder), given) || !folderIdentity(L".", current)) {
        return false;
    }
    return given.dwVolumeSerialNumber == current.dwVolumeSerialNumber &&
           given.nFileIndexHigh == current.nFileIndexHigh &&
           given.nFileIndexLow == current.nFileIndexLow;
}

Status Win32FileSystem::syncFolder(const std::string&) {
    // NTFS journals every change of a folder itself: a name created, renamed or deleted is on
    // the disk in the order the calls were made.
    return Status::success();
}

LockAttempt Win32FileSystem::lockExclusively(const std::string& path) {
    return takeFileLock(path);
}

LockLook Win32FileSystem::isLockHeldElsewhere(const std::string& path) {
    return lookAtFileLock(path);
}

}  // namespace platform::win32
