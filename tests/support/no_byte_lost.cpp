#include "no_byte_lost.h"

#include <filesystem>
#include <unordered_set>

namespace testsupport {

std::size_t bytesLost(const Snapshot& before, const std::vector<Snapshot>& expected,
                      const Snapshot& after) {
    std::unordered_set<std::string> contents;
    for (const auto& [path, content] : after) {
        contents.insert(content);
    }
    std::size_t lost = 0;
    for (const auto& [path, content] : before) {
        if (content.empty() || contents.count(content) > 0 || expected.front().count(path) == 0) {
            continue;  // still there, or a file a complete run removes on purpose
        }
        bool found = false;
        for (const Snapshot& form : expected) {
            const auto other = form.find(path);
            found = found || (other != form.end() && contents.count(other->second) > 0);
        }
        if (!found) {
            lost += content.size();
        }
    }
    return lost;
}

void copyFolder(const std::string& from, const std::string& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace testsupport
