/*
 * Picks the scratch folder at construction, falling back to disk when the memory folder is not
 * writable or creation fails.
 */
#include "memory_scratch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace faults {
namespace {

namespace fs = std::filesystem;

const char* const kMemoryFolder = "/dev/shm";

}  // namespace

MemoryScratch::MemoryScratch() {
    static int made = 0;
    std::error_code error;
    if (::access(kMemoryFolder, W_OK) == 0) {
        const fs::path candidate =
            fs::path(kMemoryFolder) /
            ("pellox-faults-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        // Clears what an earlier process with the same id may have left; create_directory returns
        // false for an existing folder.
        fs::remove_all(candidate, error);
        if (fs::create_directory(candidate, error)) {
            path_ = candidate.string();
            return;
        }
    }
    onDisk_ = std::make_unique<testsupport::TemporaryFolder>();
    path_ = onDisk_->path();
}

MemoryScratch::~MemoryScratch() {
    // A null onDisk_ means path_ was created in memory.
    if (onDisk_ == nullptr && std::getenv("PELLOX_KEEP_TEST_FOLDERS") == nullptr) {
        std::error_code error;
        fs::remove_all(path_, error);
    }
}

}  // namespace faults
