#include "plain_copy.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

void fail(const std::string& what) {
    std::fprintf(stderr, "benchmark: %s\n", what.c_str());
    std::exit(1);
}

void plainCopyFile(platform::FileSystem& files, const std::string& from, const std::string& to) {
    static std::vector<char> buffer(1 << 20);
    std::string why;
    auto in = files.openForReading(from, &why);
    auto out = in ? files.openForWriting(to, &why) : nullptr;
    if (!in || !out) {
        fail("copy of " + from + ": " + why);
    }
    while (const std::size_t count = in->read(buffer.data(), buffer.size())) {
        if (!out->write(buffer.data(), count)) {
            fail("copy: cannot write " + to);
        }
    }
    if (!in->status() || !out->close()) {
        fail("copy of " + from + " failed");
    }
}

void plainCopyFolder(platform::FileSystem& files, const std::string& from, const std::string& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = fs::path(to) / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            plainCopyFile(files, entry.path().string(), target.string());
        }
    }
}

}  // namespace bench
