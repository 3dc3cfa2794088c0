/*
 * Gives a test a scratch folder and a compact text notation for the files in it. Constructing a
 * WorkingFolder moves the whole process into the new folder; destroying it moves back and deletes
 * the tree, so nested instances must end in reverse order. makeEntries turns descriptions into
 * files and describeTree turns a tree back into descriptions, so folders can be compared as lists
 * of strings.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// A fresh folder that the test works in (it becomes the current folder), removed at the end.
class WorkingFolder {
  public:
    WorkingFolder() {
        std::random_device random;
        path_ =
            std::filesystem::temp_directory_path() / ("pellox-posix-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~WorkingFolder() {
        // Left before the removal, because some systems refuse to delete a process's current
        // folder.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        // A subfolder gets its owner rights back before increment descends into it, so that
        // restricted folders can still be entered and emptied.
        for (auto entry = std::filesystem::recursive_directory_iterator(path_, ignored);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
            std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Sets up files in the current folder from short descriptions: "name=content" a file,
// "name!=content" a read-only file, "name/" a folder; '/' separates folders.
inline void makeEntries(const std::filesystem::path& root,
                        const std::vector<std::string>& entries) {
    namespace fs = std::filesystem;
    for (const std::string& entry : entries) {
        // The last character alone decides, so an entry must not be empty and a file's content
        // must not end in '/'.
        if (entry.back() == '/') {
            fs::create_directories(root / entry);
            continue;
        }
        // The first '=' splits: "a!=b=c" gives the name "a!", cut to "a" and marked read-only, and
        // the content "b=c".
        const std::size_t equals = entry.find('=');
        std::string name = entry.substr(0, equals);
        const bool readOnly = name.back() == '!';
        if (readOnly) {
            name.pop_back();
        }
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << entry.substr(equals + 1);
        // Write permission goes last, once the temporary stream above has written and closed the
        // file.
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
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content(std::istreambuf_iterator<char>(in), {});
        const bool readOnly =
            (entry.status().permissions() & fs::perms::owner_write) == fs::perms::none;
        entries.push_back(name + (readOnly ? "!=" : "=") + content);
    }
    // Directory iteration has no fixed order, so unsorted lists of equal trees could differ.
    std::sort(entries.begin(), entries.end());
    return entries;
}
