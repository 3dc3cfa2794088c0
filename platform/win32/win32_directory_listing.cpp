#include "win32/win32_directory_listing.h"

#include <windows.h>

#include <cwchar>
#include <utility>
#include <vector>

#include "win32/wide_text.h"

namespace platform::win32 {
namespace {

bool isDotEntry(const wchar_t* name) {
    return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

// The names are read to the end when the listing starts: a folder that fails half-way gives no
// listing at all, never one that looks complete.
class Win32DirectoryListing : public DirectoryListing {
  public:
    explicit Win32DirectoryListing(std::vector<std::string> names) : names_(std::move(names)) {}

    bool next(std::string& name) override {
        if (position_ == names_.size()) {
            return false;
        }
        name = names_[position_++];
        return true;
    }

  private:
    std::vector<std::string> names_;
    std::size_t position_ = 0;
};

}  // namespace

std::unique_ptr<DirectoryListing> startDirectoryListing(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(widen(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES) {
            return nullptr;
        }
        return std::make_unique<Win32DirectoryListing>(std::move(names));
    }
    do {
        if (!isDotEntry(found.cFileName)) {
            names.push_back(toUtf8(found.cFileName));
        }
    } while (FindNextFileW(search, &found) != 0);
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        return nullptr;
    }
    return std::make_unique<Win32DirectoryListing>(std::move(names));
}

}  // namespace platform::win32
