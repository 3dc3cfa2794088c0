/*
 * Copies files and folders in pieces of at most 1 MiB, as the yardstick for timed programs, and
 * ends the process when a copy fails. Each file goes through copyThrough, which hands it back
 * still open, and then finishFile, which closes it, syncs and closes it, or parks it in a
 * LeftForDisk. putOnDisk comes last, because it settles the parked files before the folders that
 * name them. The environment settings behind this are read once per process.
 */
#include "plain_copy.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "textio/reused_buffer.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPiece = 1 << 20;

// Files written but not yet flushed, for the batched copy, and the folders they were made in.
struct LeftForDisk {
    // Still open, so that each can be synced later; names[i] is the path of files[i], kept for the
    // messages.
    std::vector<std::unique_ptr<platform::OutputFile>> files;
    std::vector<std::string> names;
    std::vector<std::string> folders;
};

// Returns the output neither synced nor closed, so that finishFile can choose how it ends.
// `buffer` must hold at least kPiece bytes.
std::unique_ptr<platform::OutputFile> copyThrough(platform::FileSystem& files,
                                                  const std::string& from, const std::string& to,
                                                  char* buffer) {
    platform::Status failure;
    auto in = files.openForReading(from, &failure);
    // Tried only once the input is open, so a missing input creates no target and `failure` keeps
    // the reason of the open that failed.
    auto out = in ? files.openForWriting(to, &failure) : nullptr;
    if (!in || !out) {
        fail("copy of " + from + ": " + failure.why);
    }
    // A count of 0 ends the loop at the end of the file and on a read error alike; the status
    // checked after it tells the two apart.
    while (const std::size_t count = in->read(buffer, kPiece)) {
        if (!out->write(buffer, count)) {
            fail("copy: cannot write " + to);
        }
    }
    if (!in->status()) {
        fail("copy: cannot read " + from);
    }
    return out;
}

void finishFile(std::unique_ptr<platform::OutputFile> out, const std::string& to, LeftForDisk& left,
                CopyDurability durability) {
    switch (durability) {
        case CopyDurability::cache:
            break;
        case CopyDurability::eachFile:
            if (!out->syncToDisk()) {
                fail("copy: cannot put " + to + " on the disk");
            }
            break;
        case CopyDurability::batched:
            // The disk starts on this file while the next one is copied, which leaves less to wait
            // for in putFilesOnDisk.
            out->startSyncToDisk();
            left.files.push_back(std::move(out));
            left.names.push_back(to);
            // Leaves before the close below: the file now belongs to `left`, and `out` is null.
            return;
    }
    if (!out->close()) {
        fail("copy: cannot close " + to);
    }
}

// Does nothing unless files were parked by a batched copy. Both lists are emptied at the end, so a
// second call, as plainCopyFolderOver makes through putOnDisk, does not touch closed files.
void putFilesOnDisk(LeftForDisk& left) {
    for (std::size_t i = 0; i < left.files.size(); ++i) {
        if (!left.files[i]->syncToDisk() || !left.files[i]->close()) {
            fail("copy: cannot put " + left.names[i] + " on the disk");
        }
    }
    left.files.clear();
    left.names.clear();
}

void putOnDisk(platform::FileSystem& files, LeftForDisk& left) {
    putFilesOnDisk(left);
    for (const std::string& folder : left.folders) {
        if (!files.syncFolder(folder)) {
            fail("copy: cannot put the folder " + folder + " on the disk");
        }
    }
    left = LeftForDisk();
}

// A bare file name has no parent, so "a.bin" gives "." and "out/a.bin" gives "out"; syncFolder
// needs a folder it can name.
std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

}  // namespace

// The lambda runs on the first call only, so a later change of the environment has no effect and
// all rounds use one mode. An unknown word ends the benchmark instead of timing a mode nobody
// asked for.
CopyDurability copyDurability() {
    static const CopyDurability durability = [] {
        const char* setting = std::getenv("PELLOX_BENCH_DURABLE_COPY");
        const std::string value = setting != nullptr ? setting : "";
        if (value == "1") {
            return CopyDurability::eachFile;
        }
        if (value == "batched") {
            return CopyDurability::batched;
        }
        if (!value.empty()) {
            fail("PELLOX_BENCH_DURABLE_COPY is 1, batched or unset, not " + value);
        }
        return CopyDurability::cache;
    }();
    return durability;
}

bool copyWritesOver() {
    static const bool over = [] {
        const char* setting = std::getenv("PELLOX_BENCH_COPY_OVER");
        const std::string value = setting != nullptr ? setting : "";
        if (value != "" && value != "1") {
            fail("PELLOX_BENCH_COPY_OVER is 1 or unset, not " + value);
        }
        return value == "1";
    }();
    return over;
}

const char* copyDurabilityText() {
    switch (copyDurability()) {
        case CopyDurability::cache:
            return "files left to the cache; PELLOX_BENCH_DURABLE_COPY=1 syncs each, =batched "
                   "syncs all at the end";
        case CopyDurability::eachFile:
            return "each file put on the disk once complete, before the next one";
        case CopyDurability::batched:
            return "every file written, its writeback started as it is complete, then all "
                   "and their folders flushed: the floor";
    }
    return "";
}

// std::exit does not unwind the stack: no local object is destroyed, and nothing here removes a
// half-written copy.
void fail(const std::string& what) {
    std::fprintf(stderr, "benchmark: %s\n", what.c_str());
    std::exit(1);
}

// A buffer of its own, as a dd process has, which starts on a page as dd's does (and as the
// programs' buffers do).
void plainCopyFile(platform::FileSystem& files, const std::string& from, const std::string& to) {
    const textio::ReusedBuffer buffer(kPiece);
    LeftForDisk left;
    left.folders.push_back(folderOf(to));
    finishFile(copyThrough(files, from, to, buffer.get()), to, left, copyDurability());
    putOnDisk(files, left);
}

namespace {

// The durability is a parameter so that settledCopyOfFolder can ask for batched whatever the
// environment says. `to` must lie outside `from`, or the walk could meet its own copies.
void copyFolder(platform::FileSystem& files, const std::string& from, const std::string& to,
                CopyDurability durability) {
    const textio::ReusedBuffer buffer(kPiece);
    LeftForDisk left;
    fs::create_directories(to);
    left.folders.push_back(to);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        // From "in" to "out", the entry "in/a/b.txt" becomes "out/a/b.txt".
        const fs::path target = fs::path(to) / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            // The walk gives a folder before what is in it, so the target folder exists by the
            // time its files are opened for writing.
            fs::create_directories(target);
            left.folders.push_back(target.string());
        } else {
            finishFile(copyThrough(files, entry.path().string(), target.string(), buffer.get()),
                       target.string(), left, durability);
        }
    }
    putOnDisk(files, left);
}

}  // namespace

// One buffer for all files, as one tar process has.
void plainCopyFolder(platform::FileSystem& files, const std::string& from, const std::string& to) {
    copyFolder(files, from, to, copyDurability());
}

void settledCopyOfFolder(platform::FileSystem& files, const std::string& from,
                         const std::string& to) {
    copyFolder(files, from, to, CopyDurability::batched);
}

void plainCopyFolderOver(platform::FileSystem& files, const std::string& folder) {
    // Listed first: the copies are made in the folders being walked.
    std::vector<std::string> originals;
    LeftForDisk left;
    left.folders.push_back(folder);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_directory()) {
            left.folders.push_back(entry.path().string());
        } else {
            originals.push_back(entry.path().string());
        }
    }
    const textio::ReusedBuffer buffer(kPiece);
    for (const std::string& original : originals) {
        // The copy of "a.txt" is "a.txt.copy" in the same folder; the replacing loop below builds
        // the same name again, so both must change together.
        const std::string copy = original + ".copy";
        finishFile(copyThrough(files, original, copy, buffer.get()), copy, left, copyDurability());
    }
    // Batched copies are still open here. They are synced and closed before the first original is
    // replaced, so a failure up to this point leaves every original as it was.
    putFilesOnDisk(left);
    for (const std::string& original : originals) {
        if (!files.replaceFile(original + ".copy", original)) {
            fail("copy: cannot put the copy of " + original + " in its place");
        }
    }
    // No files are parked any more; this call is for the folders, whose entries the replacements
    // have just changed.
    putOnDisk(files, left);
}

// Only the removal runs inside timeRun; the copy and the flush are over before its clock starts. A
// failed removal throws out of here and does not go through fail().
Timing timeDeletingOnceOnDisk(platform::FileSystem& files, const std::string& folder,
                              const std::string& scratch) {
    plainCopyFolder(files, folder, scratch);
    settleFileCache();
    return timeRun(CpuOf::thisProcess, [&] { fs::remove_all(scratch); });
}

}  // namespace bench
