#include "win32/win32_file_system.h"

#include <windows.h>

#include "win32/system_error_text.h"
#include "win32/win32_directory_listing.h"
#include "win32/win32_file_streams.h"

namespace platform::win32 {
namespace {

Status outcome(BOOL succeeded) {
    return succeeded ? Status::success() : Status::failure(lastErrorText());
}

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
    return outcome(DeleteFileA(path.c_str()));
}

Status Win32FileSystem::removeFolder(const std::string& path) {
    return outcome(RemoveDirectoryA(path.c_str()));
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

}  // namespace platform::win32
