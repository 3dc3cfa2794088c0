/*
 * Copies files in pieces of 1 MiB through the platform's file layer, as the yardstick the programs
 * are timed against, and times the deletion of a folder. Single files and whole folders share one
 * copy loop and differ in who owns the buffer. A failed copy ends the process, so callers need no
 * check.
 */
#include "plain_copy.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPiece = 1 << 20;

void copyThrough(platform::FileSystem& files, const std::string& from, const std::string& to,
                 char* buffer) {
    platform::Status failure;
    auto in = files.openForReading(from, &failure);
    auto out = in ? files.openForWriting(to, &failure) : nullptr;
    if (!in || !out) {
        fail("copy of " + from + ": " + failure.why);
    }
    // A count of 0 ends the loop; the status check after it tells a read error from the end of the
    // file.
    while (const std::size_t count = in->read(buffer, kPiece)) {
        if (!out->write(buffer, count)) {
            fail("copy: cannot write " + to);
        }
    }
    // Must come before the close, while the file is still open.
    if (copyPutsFilesOnDisk() && !out->syncToDisk()) {
        fail("copy: cannot put " + to + " on the disk");
    }
    if (!in->status() || !out->close()) {
        fail("copy of " + from + " failed");
    }
}

}  // namespace

bool copyPutsFilesOnDisk() {
    // The variable is read once, at the first call, so all copies of a run follow the same
    // setting.
    static const bool durable = [] {
        const char* setting = std::getenv("PELLOX_BENCH_DURABLE_COPY");
        return setting != nullptr && std::string(setting) == "1";
    }();
    return durable;
}

void fail(const std::string& what) {
    std::fprintf(stderr, "benchmark: %s\n", what.c_str());
    std::exit(1);
}

// A buffer of its own, as a dd process has.
void plainCopyFile(platform::FileSystem& files, const std::string& from, const std::string& to) {
    const std::unique_ptr<char[]> buffer(new char[kPiece]);
    copyThrough(files, from, to, buffer.get());
}

// One buffer for all files, as one tar process has.
void plainCopyFolder(platform::FileSystem& files, const std::string& from, const std::string& to) {
    const std::unique_ptr<char[]> buffer(new char[kPiece]);
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        // The path below from is kept below to. A directory is visited before its contents, so the
        // target folder exists by the time a file needs it.
        const fs::path target = fs::path(to) / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            copyThrough(files, entry.path().string(), target.string(), buffer.get());
        }
    }
}

Timing timeDeletingOnceOnDisk(platform::FileSystem& files, const std::string& folder,
                              const std::string& scratch) {
    // Copying and settling stay outside the timed part, which covers the removal alone.
    plainCopyFolder(files, folder, scratch);
    settleFileCache();
    return timeRun(CpuOf::thisProcess, [&] { fs::remove_all(scratch); });
}

}  // namespace bench
