#include "win32/win32_file_system.h"

#include <windows.h>

#include "win32/system_error_text.h"
#include "win32/win32_directory_listing.h"
#include "win32/win32_file_lock.h"
#include "win32/win32_file_streams.h"

namespace platform::win32 {
namespace {

Status outcome(BOOL succeeded) {
    return succeeded ? Status::success() : lastErrorFailure();
}

// For calls that refuse a read-only file or folder with "access denied".
Status outcomeAt(BOOL succeeded, const std::string& path) {
    return succeeded ? Status::success() : lastErrorFailureAt(path);
}

// The attributes SetFileAttributesA accepts.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_TEMPORARY;

}  // namespace

std::unique_ptr<InputFile> Win32FileSystem::openForReading(const std::string& path,
                                                           std::string* why) {
    return openInputFile(path, why);
}

std::unique_ptr<OutputFile> Win32FileSystem::openForWriting(const std::string& path,
                                                            std::string* why) {
    return openOutputFile(path, why);
}

Status Win32FileSystem::renameFile(const std::string& from, const std::string& to) {
    // MoveFileA without flags never replaces an existing target.
    return outcome(MoveFileA(from.c_str(), to.c_str()));
}

Status Win32FileSystem::deleteFile(const std::string& path) {
    return outcomeAt(DeleteFileA(path.c_str()), path);
}

Status Win32FileSystem::removeFolder(const std::string& path) {
    return outcomeAt(RemoveDirectoryA(path.c_str()), path);
}

Status Win32FileSystem::createFolder(const std::string& path) {
    return outcome(CreateDirectoryA(path.c_str(), nullptr));
}

bool Win32FileSystem::isFile(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32FileSystem::exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::unique_ptr<DirectoryListing> Win32FileSystem::listDirectory(const std::string& pattern) {
    return startDirectoryListing(pattern);
}

std::optional<std::uint64_t> Win32FileSystem::fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<std::uint64_t> Win32FileSystem::freeSpace(const std::string& folder) {
    ULARGE_INTEGER available{};
    // The bytes this user may still write, quotas included.
    if (!GetDiskFreeSpaceExA(folder.empty() ? "." : folder.c_str(), &available, nullptr, nullptr)) {
        return std::nullopt;
    }
    return available.QuadPart;
}

Status Win32FileSystem::checkReplaceable(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return lastErrorFailure();
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return Status::failure(systemErrorText(ERROR_ACCESS_DENIED), ErrorKind::readOnly);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Status::failure(systemErrorText(ERROR_ACCESS_DENIED), ErrorKind::accessDenied);
    }
    // Opening for deletion while sharing everything is refused exactly when another handle
    // holds the file without allowing its deletion.
    HANDLE handle =
        CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return lastErrorFailureAt(path);
    }
    CloseHandle(handle);
    return Status::success();
}

Status Win32FileSystem::clearReadOnly(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return lastErrorFailure();
    }
    const DWORD kept =
        attributes & kSettableAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    return outcome(SetFileAttributesA(path.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL));
}

Status Win32FileSystem::syncFolder(const std::string&) {
    // NTFS journals every change of a folder itself: a name created, renamed or deleted is on
    // the disk in the order the calls were made.
    return Status::success();
}

LockAttempt Win32FileSystem::lockExclusively(const std::string& path) {
    return takeFileLock(path);
}

}  // namespace platform::win32
