#pragma once

#include <string>
#include <utility>

#include "tests/support/forwarding_file_system.h"

namespace testsupport {

// One file is held by another program past the layer's whole wait, as the Windows layer reports
// it: the system's reason as it gave it, and how long the layer waited.
class HeldPastTheWait : public ForwardingFileSystem {
  public:
    HeldPastTheWait(platform::FileSystem& real, std::string path, std::string reason)
        : ForwardingFileSystem(real), path_(std::move(path)), reason_(std::move(reason)) {}

    platform::Status waitWhileHeld(const std::string& path) override {
        if (path != path_) {
            return ForwardingFileSystem::waitWhileHeld(path);
        }
        platform::Status held = platform::Status::failure(reason_, platform::ErrorKind::inUse);
        held.heldSeconds = 5;
        return held;
    }

  private:
    std::string path_;
    std::string reason_;
};

}  // namespace testsupport
