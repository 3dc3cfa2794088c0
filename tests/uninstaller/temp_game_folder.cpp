/*
 * Gives a test its own folder under the system's temporary folder and makes it the current one,
 * then steps back and deletes it when the object goes. The free functions take paths relative to
 * the current folder, so they act on the test's folder only while such an object lives.
 */
#include "temp_game_folder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace uninstaller_test {

TempGameFolder::TempGameFolder() : previous_(fs::current_path()) {
    // The counter separates folders made within one clock tick, the time stamp those of different
    // test processes, whose counters all start at 0.
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = fs::temp_directory_path() /
            ("pellox-uninstaller-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
    fs::current_path(path_);
}

TempGameFolder::~TempGameFolder() {
    std::error_code ignored;
    // Windows does not remove a folder that is a process's current one, so this comes before the
    // removal.
    fs::current_path(previous_, ignored);
    // Read-only files of a test must not keep the folder alive.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

void writeFile(const std::string& relativePath, const std::string& content) {
    const fs::path path = fs::path(relativePath);
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    // Binary mode keeps "\n" and "\r\n" as given; text mode on Windows would write "\n" as "\r\n".
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) {
        throw std::runtime_error("cannot write " + relativePath);
    }
}

void makeFolder(const std::string& relativePath) {
    fs::create_directories(relativePath);
}

std::map<std::string, std::string> snapshotCurrentFolder() {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        const std::string name = entry.path().lexically_relative(".").generic_string();
        if (entry.is_directory()) {
            entries[name + "/"] = "";
        } else if (entry.path().extension() == ".lock") {
            entries[name] = "";  // held open without sharing while a run goes on: not readable
        } else {
            entries[name] = readFile(name);
        }
    }
    return entries;
}

std::string readFile(const std::string& relativePath) {
    std::ifstream in(relativePath, std::ios::binary);
    // A missing file throws, so it cannot pass for an empty one, which gives "".
    if (!in) {
        throw std::runtime_error("cannot read " + relativePath);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace uninstaller_test
