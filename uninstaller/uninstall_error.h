#pragma once

#include <stdexcept>
#include <string>

namespace uninstaller {

// An I/O failure of the uninstaller's own that ends its run; what() tells the player which file
// and why.
class UninstallError : public std::runtime_error {
  public:
    explicit UninstallError(const std::string& description) : std::runtime_error(description) {}
};

}  // namespace uninstaller
