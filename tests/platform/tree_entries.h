#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"

// Sets up files in the current folder from short descriptions: "name=content" a file,
// "name!=content" a read-only file, "name/" a folder; '/' separates folders.
inline void makeEntries(const std::filesystem::path& root,
                        const std::vector<std::string>& entries) {
    namespace fs = std::filesystem;
    for (const std::string& entry : entries) {
        if (entry.back() == '/') {
            fs::create_directories(root / entry);
            continue;
        }
        const std::size_t equals = entry.find('=');
        std::string name = entry.substr(0, equals);
        const bool readOnly = name.back() == '!';
        if (readOnly) {
            name.pop_back();
        }
        testsupport::writeFile(root / name, entry.substr(equals + 1));
        if (readOnly) {
            fs::permissions(
                root / name,
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
        }
    }
}

// The tree under `root` in the same notation, sorted: what a test compares.
inline std::vector<std::string> describeTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).generic_string();
        if (entry.is_directory()) {
            entries.push_back(name + "/");
            continue;
        }
        const std::string content = testsupport::readFile(entry.path());
        const bool readOnly =
            (entry.status().permissions() & fs::perms::owner_write) == fs::perms::none;
        entries.push_back(name + (readOnly ? "!=" : "=") + content);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}
