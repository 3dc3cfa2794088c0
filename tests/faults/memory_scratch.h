#pragma once

#include <memory>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/program_runs.h"
#include "tests/support/temporary_folder.h"

namespace faults {

// A fresh folder for a sweep's copies of the game, in memory where the system offers it
// (/dev/shm): a sweep runs the programs thousands of times, and their flushes to disk would cost
// seconds each time on a real disk. What a power cut takes back is the failing layer's own
// doing, so nothing is lost to the checks. Elsewhere it is an ordinary temporary folder. Removed
// at the end, unless PELLOX_KEEP_TEST_FOLDERS is set.
class MemoryScratch {
  public:
    MemoryScratch();
    ~MemoryScratch();
    MemoryScratch(const MemoryScratch&) = delete;
    MemoryScratch& operator=(const MemoryScratch&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::unique_ptr<testsupport::TemporaryFolder> onDisk_;
    std::string path_;
};

}  // namespace faults
