#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// Whether the folder's security grants this process's user `access` (FILE_ADD_FILE, say), as
// the system would decide at an open, without opening anything. True also when the security
// cannot be read (a drive without it, such as FAT, grants everything): only a plain "no" counts.
bool folderSecurityAllows(const std::wstring& folder, DWORD access);

// Whether the file's owner is this process's user: one who may always change what it owns.
// False when that cannot be told.
bool isOwnedByThisUser(const std::wstring& path);

}  // namespace platform::win32
