#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// Each test runs in a fresh folder of its own, made the current folder: the rewriter works on
// bare file names in the current folder, as the programs do.
class InTempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("pellox-rewriter-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }

    void TearDown() override {
        std::filesystem::current_path(previous_);
        // Read-only files would stand in the way of removing the folder on Windows.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
        std::filesystem::remove_all(folder_);
    }

    static void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << name;
    }

    static std::string readFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        EXPECT_TRUE(in.is_open()) << name << " is missing";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static bool exists(const std::string& name) { return std::filesystem::exists(name); }

    std::filesystem::path folder_;

  private:
    std::filesystem::path previous_;
};
