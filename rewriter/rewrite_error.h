#pragma once

#include <stdexcept>
#include <string>

#include "platform/status.h"

namespace rewriter {

// An I/O failure that ends a rewrite and the sweep around it. what() names the file concerned,
// what could not be done, the system's reason, and in what state the files were left; kind()
// tells the caller what advice fits (texts::advice).
class RewriteError : public std::runtime_error {
  public:
    explicit RewriteError(const std::string& description,
                          platform::ErrorKind kind = platform::ErrorKind::other)
        : std::runtime_error(description), kind_(kind) {}

    platform::ErrorKind kind() const { return kind_; }

  private:
    platform::ErrorKind kind_;
};

}  // namespace rewriter
