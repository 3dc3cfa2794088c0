/*
 * Measures what an interrupted or repeated run cost by comparing folder contents held as maps from
 * path to bytes. Each earlier file is first looked for under its own path, then under the paths
 * where an expected form keeps the same bytes. What is found in neither place adds its full size
 * to the total, unless the complete run drops it.
 */
#include "no_byte_lost.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace testsupport {

namespace {

bool holds(const Snapshot& folder, const std::string& path, const std::string& content) {
    const auto file = folder.find(path);
    return file != folder.end() && file->second == content;
}

// Where the known forms keep `content` under another path than its own.
std::vector<std::string> pathsHolding(const std::vector<Snapshot>& forms, const std::string& own,
                                      const std::string& content) {
    std::vector<std::string> paths;
    for (const Snapshot& form : forms) {
        for (const auto& [path, held] : form) {
            if (held == content && path != own) {
                paths.push_back(path);
            }
        }
    }
    return paths;
}

bool keptUnderItsPath(const std::string& path, const std::string& content,
                      const std::vector<Snapshot>& expected, const Snapshot& after) {
    const auto file = after.find(path);
    if (file == after.end()) {
        return false;
    }
    if (file->second == content) {
        return true;
    }
    // Changed bytes count as kept only if an expected form has exactly these bytes at this same
    // path.
    for (const Snapshot& form : expected) {
        if (holds(form, path, file->second)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// `expected` must have at least one entry, the complete run first, as `front()` is read without a
// check. A 5-byte file the complete run moves from a to b costs 0 if b holds it afterwards, and 5
// if neither path does.
std::size_t bytesLost(const Snapshot& before, const std::vector<Snapshot>& expected,
                      const Snapshot& after) {
    std::size_t lost = 0;
    for (const auto& [path, content] : before) {
        if (content.empty() || keptUnderItsPath(path, content, expected, after)) {
            continue;
        }
        const std::vector<std::string> movedTo = pathsHolding(expected, path, content);
        const Snapshot& complete = expected.front();
        const bool removedOnPurpose =
            complete.count(path) == 0 && pathsHolding({complete}, path, content).empty();
        const bool moved = std::any_of(movedTo.begin(), movedTo.end(), [&](const std::string& to) {
            return holds(after, to, content);
        });
        if (!removedOnPurpose && !moved) {
            lost += content.size();
        }
    }
    return lost;
}

// `to` is emptied first, so nothing from an earlier copy survives; the two folders must therefore
// be different ones.
void copyFolder(const std::string& from, const std::string& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace testsupport
