#include "win32/win32_directory_listing.h"

#include <windows.h>

#include <cstring>

namespace platform::win32 {
namespace {

bool isDotEntry(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

class Win32DirectoryListing : public DirectoryListing {
  public:
    // `search` is INVALID_HANDLE_VALUE for a folder without a matching entry.
    Win32DirectoryListing(HANDLE search, const WIN32_FIND_DATAA& first)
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
            std::string found = current_.cFileName;
            haveCurrent_ = FindNextFileA(search_, &current_) != 0;
            if (!isDotEntry(found.c_str())) {
                name = found;
                return true;
            }
        }
        return false;
    }

  private:
    HANDLE search_;
    WIN32_FIND_DATAA current_;
    bool haveCurrent_;
};

}  // namespace

std::unique_ptr<DirectoryListing> startDirectoryListing(const std::string& pattern) {
    WIN32_FIND_DATAA first{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &first);
    if (search == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES) {
            return nullptr;
        }
    }
    return std::make_unique<Win32DirectoryListing>(search, first);
}

}  // namespace platform::win32
