/*
 * Turns a folder tree into a map from relative path to content and reports how two such maps
 * differ. Whole files are read into memory, so a snapshot takes about as much room as the folder's
 * files. The comparison walks both maps side by side and relies on their common key order.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "samplegame/sample_game.h"

namespace samplegame {

namespace {

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("snapshot: cannot read \"" + path.string() + "\"");
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where two contents first differ, for a readable report.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    // Stops at the end of the shorter content, so for "abc" and "abcd" the report is 3 -> 4 bytes,
    // first difference at byte 3.
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    std::ostringstream text;
    text << a.size() << " -> " << b.size() << " bytes, first difference at byte " << at;
    return text.str();
}

}  // namespace

std::map<std::string, std::string> snapshotFolder(const std::string& folder) {
    std::map<std::string, std::string> snapshot;
    const std::filesystem::path root(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string relative = entry.path().lexically_relative(root).generic_string();
        if (entry.is_directory()) {
            // The trailing slash keeps a folder apart from a file of the same name: a file
            // replaced by a folder shows as one path gone and one added.
            snapshot[relative + "/"] = "";
        } else if (entry.path().extension() == ".lock") {
            // A run's lock file: empty, and held open without sharing while the run goes on.
            snapshot[relative] = "";
        } else {
            snapshot[relative] = readWholeFile(entry.path());
        }
    }
    return snapshot;
}

std::string describeDifferences(const std::map<std::string, std::string>& before,
                                const std::map<std::string, std::string>& after) {
    std::ostringstream text;
    auto left = before.begin();
    auto right = after.begin();
    while (left != before.end() || right != after.end()) {
        // The smaller key is missing from the other map, and only its iterator moves on. Before
        // {a, c} and after {b, c} give a gone, b added, then c compared. The end checks come first
        // because an end iterator must not be dereferenced.
        if (right == after.end() || (left != before.end() && left->first < right->first)) {
            text << "gone:    " << left->first << "\n";
            ++left;
        } else if (left == before.end() || right->first < left->first) {
            text << "added:   " << right->first << "\n";
            ++right;
        } else {
            if (left->second != right->second) {
                text << "changed: " << left->first << " ("
                     << firstDifference(left->second, right->second) << ")\n";
            }
            ++left;
            ++right;
        }
    }
    return text.str();
}

}  // namespace samplegame
