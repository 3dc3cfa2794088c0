/*
 * Walks the entries matching a pattern, one per call. Opening the search already yields the first
 * entry, so the listing always holds one entry read ahead: next hands that out and fetches its
 * successor. The listing owns the search handle and closes it when destroyed.
 */
#include "win32/win32_directory_listing.h"

#include <windows.h>

#include <cwchar>

#include "win32/wide_text.h"

namespace platform::win32 {
namespace {

bool isDotEntry(const wchar_t* name) {
    return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

class Win32DirectoryListing : public DirectoryListing {
  public:
    // `search` is INVALID_HANDLE_VALUE for a folder without a matching entry.
    Win32DirectoryListing(HANDLE search, const WIN32_FIND_DATAW& first)
        : search_(search), current_(first), haveCurrent_(search != INVALID_HANDLE_VALUE) {}
    ~Win32DirectoryListing() override {
        if (search_ != INVALID_HANDLE_VALUE) {
            FindClose(search_);
        }
    }
    Win32DirectoryListing(const Win32DirectoryListing&) = delete;
    Win32DirectoryListing& operator=(const Win32DirectoryListing&) = delete;

    bool next(std::string& name) override {
        while (haveCurrent_) {
            // Copied first, because FindNextFileW overwrites current_. With ".", ".." and "a.txt",
            // the first call skips two entries and returns "a.txt"; the second returns false and
            // leaves name as it was.
            const std::wstring found = current_.cFileName;
            haveCurrent_ = FindNextFileW(search_, &current_) != 0;
            if (!isDotEntry(found.c_str())) {
                name = toUtf8(found);
                return true;
            }
        }
        return false;
    }

  private:
    HANDLE search_;
    WIN32_FIND_DATAW current_;
    bool haveCurrent_;
};

}  // namespace

std::unique_ptr<DirectoryListing> startDirectoryListing(const std::string& pattern) {
    WIN32_FIND_DATAW first{};
    HANDLE search = FindFirstFileW(widen(pattern).c_str(), &first);
    if (search == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // These two codes mean that nothing matched, which gives an empty listing; others, such as
        // a missing path, give nullptr.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES) {
            return nullptr;
        }
    }
    return std::make_unique<Win32DirectoryListing>(search, first);
}

}  // namespace platform::win32
