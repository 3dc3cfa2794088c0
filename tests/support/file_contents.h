#pragma once

#include <filesystem>
#include <string>

// Whole-file helpers for setting up and checking tests; both throw std::runtime_error on failure.
namespace testsupport {

std::string readFile(const std::filesystem::path& path);
// Makes the folders on the way.
void writeFile(const std::filesystem::path& path, const std::string& content);

}  // namespace testsupport
