#pragma once

#include <string>
#include <utility>

namespace platform {

// Outcome of one operating-system call: success, or the system's own reason.
struct Status {
    bool ok = true;
    std::string why;

    static Status success() { return {}; }
    static Status failure(std::string reason) { return {false, std::move(reason)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace platform
