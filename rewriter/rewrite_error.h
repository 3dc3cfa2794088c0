#pragma once

#include <stdexcept>
#include <string>

namespace rewriter {

// An I/O failure that ends a rewrite and the sweep around it. what() names the file concerned,
// what could not be done, the system's reason, and in what state the files were left.
class RewriteError : public std::runtime_error {
  public:
    explicit RewriteError(const std::string& description) : std::runtime_error(description) {}
};

}  // namespace rewriter
