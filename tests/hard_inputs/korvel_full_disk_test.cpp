// korvel on a drive that fills up while it writes its copies: a small tmpfs of the test's own
// (Linux; needs the right to mount, else the test is skipped). Nothing may change, and once
// there is space, one more run is a clean one.
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "hard_input_game.h"
#include "platform/platform.h"
#include "samplegame/sample_game.h"

namespace hardinputs {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kPage = 4096;

class SmallDrive {
  public:
    SmallDrive(const std::string& folder, const char* size) : folder_(folder) {
        fs::create_directories(folder_);
        const std::string options = std::string("size=") + size;
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        why_ = mounted_ ? "" : std::strerror(errno);
    }
    ~SmallDrive() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    SmallDrive(const SmallDrive&) = delete;
    SmallDrive& operator=(const SmallDrive&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

  private:
    std::string folder_;
    bool mounted_ = false;
    std::string why_;
};

// Only the country files, without the folders the snapshot lists.
Snapshot countryFilesOf(const std::string& folder) {
    Snapshot files;
    for (const auto& [relative, content] : samplegame::snapshotFolder(folder)) {
        if (relative.back() != '/') {
            files["database/" + relative] = content;
        }
    }
    return files;
}

Snapshot countryFilesOf(const Snapshot& game) {
    Snapshot files;
    for (const auto& [relative, content] : game) {
        if (relative.rfind("database/country", 0) == 0 && relative != "database/countries.sav") {
            files[relative] = content;
        }
    }
    return files;
}

TEST(KorvelFullDisk, ChangesNothingAndTheNextRunWithSpaceIsAsOneCleanRun) {
    const HardInputGame game;
    const std::string drive = game.path("small drive");
    const SmallDrive small(drive, "4m");
    if (!small.mounted()) {
        GTEST_SKIP() << "cannot mount a tmpfs here (" << small.why() << ")";
    }
    for (const std::string& file : game.countryFiles()) {
        fs::copy_file(game.path(file), drive + "/" + fs::path(file).filename().string());
    }
    const Snapshot before = countryFilesOf(drive);
    ASSERT_EQ(before.size(), 206u);
    // Room for about half of the copies: each small file takes a page of its own.
    const std::uint64_t free = *platform::realPlatform().files.freeSpace(drive);
    ASSERT_GT(free, 103 * kPage);
    {
        platform::Status failure;
        auto filler = platform::realPlatform().files.openForWriting(drive + "/filler", &failure);
        ASSERT_NE(filler, nullptr) << failure.why;
        const std::string block(kPage, 'f');
        for (std::uint64_t written = 0; written + 103 * kPage < free; written += kPage) {
            ASSERT_TRUE(filler->write(block.data(), block.size()));
        }
        ASSERT_TRUE(filler->close());
    }

    const platform::ChildResult full =
        testsupport::runIn(drive, testsupport::programPath("korvel.exe"), {"-run"});
    expectClearResult(full, 1, {"Free some space"});
    fs::remove(drive + "/filler");
    EXPECT_EQ(samplegame::describeDifferences(before, countryFilesOf(drive)), "");

    const platform::ChildResult withSpace =
        testsupport::runIn(drive, testsupport::programPath("korvel.exe"), {"-run"});
    expectClearResult(withSpace, 0, {});
    EXPECT_EQ(samplegame::describeDifferences(countryFilesOf(afterCleanRun(&HardInputGame::korvel)),
                                              countryFilesOf(drive)),
              "");
}

}  // namespace
}  // namespace hardinputs
