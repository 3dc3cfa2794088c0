#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "installer/art_archive_step.h"
#include "installer/art_rules.h"
#include "installer/installer_context.h"
#include "installer/run_plan.h"
#include "installer/run_undo.h"
#include "installer/steps.h"
#include "platform/platform.h"
#include "reference_art_scanner.h"

namespace {

namespace fs = std::filesystem;
using installer::ArtArchiveStep;

class RecordingConsole : public platform::Console {
  public:
    void write(std::string_view text) override { out.append(text); }
    void writeError(std::string_view text) override { err.append(text); }
    bool readLine(std::string&) override { return false; }
    void showMessage(const std::string&) override {}
    std::string out;
    std::string err;
};

// The real file system, with chosen calls failing.
class FaultyFileSystem : public platform::FileSystem {
  public:
    explicit FaultyFileSystem(platform::FileSystem& real) : real_(real) {}

    std::string failOpenForReading;
    std::string failOpenForWriting;
    long long failReadAfterBytes = -1;
    long long failWriteAfterBytes = -1;
    bool failClose = false;
    bool failDelete = false;

    std::unique_ptr<platform::InputFile> openForReading(const std::string& path,
                                                        std::string* why) override {
        if (path == failOpenForReading) {
            *why = "injected open failure";
            return nullptr;
        }
        auto file = real_.openForReading(path, why);
        return file ? std::make_unique<Input>(std::move(file), failReadAfterBytes) : nullptr;
    }
    std::unique_ptr<platform::OutputFile> openForWriting(const std::string& path,
                                                         std::string* why) override {
        if (path == failOpenForWriting) {
            *why = "injected open failure";
            return nullptr;
        }
        auto file = real_.openForWriting(path, why);
        return file ? std::make_unique<Output>(std::move(file), failWriteAfterBytes, failClose)
                    : nullptr;
    }
    platform::Status renameFile(const std::string& from, const std::string& to) override {
        return real_.renameFile(from, to);
    }
    platform::Status deleteFile(const std::string& path) override {
        return failDelete ? platform::Status::failure("injected delete failure")
                          : real_.deleteFile(path);
    }
    platform::Status removeFolder(const std::string& path) override {
        return real_.removeFolder(path);
    }
    platform::Status createFolder(const std::string& path) override {
        return real_.createFolder(path);
    }
    bool isFile(const std::string& path) override { return real_.isFile(path); }
    bool exists(const std::string& path) override { return real_.exists(path); }
    std::unique_ptr<platform::DirectoryListing> listDirectory(const std::string& pattern) override {
        return real_.listDirectory(pattern);
    }
    std::optional<std::uint64_t> fileSize(const std::string& path) override {
        return real_.fileSize(path);
    }
    std::optional<std::uint64_t> freeSpace(const std::string& folder) override {
        return real_.freeSpace(folder);
    }
    platform::Status checkReplaceable(const std::string& path) override {
        return real_.checkReplaceable(path);
    }
    platform::Status clearReadOnly(const std::string& path) override {
        return real_.clearReadOnly(path);
    }
    platform::LockAttempt lockExclusively(const std::string& path) override {
        return real_.lockExclusively(path);
    }

  private:
    class Input : public platform::InputFile {
      public:
        Input(std::unique_ptr<platform::InputFile> real, long long limit)
            : real_(std::move(real)), limit_(limit) {}
        std::size_t read(char* buffer, std::size_t size) override {
            if (limit_ >= 0 && read_ >= limit_) {
                failed_ = true;
                return 0;
            }
            const std::size_t count = real_->read(buffer, size);
            read_ += static_cast<long long>(count);
            return count;
        }
        platform::Status status() const override {
            return failed_ ? platform::Status::failure("injected read failure") : real_->status();
        }

      private:
        std::unique_ptr<platform::InputFile> real_;
        long long limit_;
        long long read_ = 0;
        bool failed_ = false;
    };

    class Output : public platform::OutputFile {
      public:
        Output(std::unique_ptr<platform::OutputFile> real, long long limit, bool failClose)
            : real_(std::move(real)), limit_(limit), failClose_(failClose) {}
        bool write(const char* data, std::size_t size) override {
            written_ += static_cast<long long>(size);
            if (failed_ || (limit_ >= 0 && written_ > limit_)) {
                failed_ = true;
                return false;
            }
            return real_->write(data, size);
        }
        platform::Status status() const override {
            return failed_ ? platform::Status::failure("injected write failure") : real_->status();
        }
        platform::Status syncToDisk() override { return failed_ ? status() : real_->syncToDisk(); }
        platform::Status close() override {
            const platform::Status closed = real_->close();
            if (failClose_) {
                return platform::Status::failure("injected close failure");
            }
            return failed_ ? status() : closed;
        }

      private:
        std::unique_ptr<platform::OutputFile> real_;
        long long limit_;
        bool failClose_;
        long long written_ = 0;
        bool failed_ = false;
    };

    platform::FileSystem& real_;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// About 2.5 MiB of arbitrary bytes with every name of every step strewn over it, some of them
// across the 1 MiB boundaries of the step's reads.
std::string sampleArchive() {
    std::mt19937 random(11);
    std::string content(2600000, '\0');
    for (char& byte : content) {
        byte = static_cast<char>(random());
    }
    std::vector<std::string> names;
    for (const ArtArchiveStep* step :
         {&installer::art01Step(), &installer::art02Step(), &installer::art03Step()}) {
        for (const installer::ArtRule& rule : step->rules) {
            names.emplace_back(rule.name);
        }
    }
    std::size_t next = 0;
    for (std::size_t at = 100; at + 16 < content.size(); at += 4099) {
        content.replace(at, names[next].size(), names[next]);
        next = (next + 1) % names.size();
    }
    for (std::size_t boundary : {std::size_t{1} << 20, std::size_t{2} << 20}) {
        for (std::size_t back = 1; back < 8; ++back) {
            const std::string& name = names[back];
            content.replace(boundary - back * 16 + back, name.size(), name);
        }
        content.replace(boundary - 5, 10, "country_41");
    }
    return content;
}

class ArtArchiveStepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = fs::current_path();
        folder_ =
            fs::temp_directory_path() / ("art_step_test_" + std::to_string(std::random_device()()));
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(home_);
        fs::remove_all(folder_);
    }

    // Runs the step; true when it aborted the run.
    bool runStep(const ArtArchiveStep& step, platform::FileSystem& files) {
        platform::Platform& real = platform::realPlatform();
        platform::Platform platform{files, real.processes, console};
        installer::InstallerContext context(platform);
        bool aborted = false;
        try {
            installer::swapArtArchive(context, step);
        } catch (const installer::RunFailed&) {
            aborted = true;
        }
        EXPECT_FALSE(context.input.isOpen());
        EXPECT_FALSE(context.output.isOpen());
        return aborted;
    }
    bool runStep(const ArtArchiveStep& step) {
        return runStep(step, platform::realPlatform().files);
    }

    RecordingConsole console;
    fs::path home_;
    fs::path folder_;
};

TEST_F(ArtArchiveStepTest, ExchangesEveryArchiveAndAppliedTwiceGivesItBack) {
    const std::string original = sampleArchive();
    for (const ArtArchiveStep* step :
         {&installer::art01Step(), &installer::art02Step(), &installer::art03Step()}) {
        const arttest::ScanResult expected = arttest::referenceScan(*step, original);
        writeFile(step->archive, original);
        console.out.clear();

        ASSERT_FALSE(runStep(*step)) << console.err;
        EXPECT_EQ(readFile(step->archive), expected.bytes) << step->archive;
        EXPECT_EQ(readFile(step->backup), original) << step->backup;
        EXPECT_EQ(console.out, std::string(1 + expected.dots, '.')) << step->archive;
        EXPECT_EQ(console.err, "");

        fs::remove(step->backup);  // as the clean-up does at the end of a run
        ASSERT_FALSE(runStep(*step)) << console.err;
        EXPECT_TRUE(readFile(step->archive) == original) << step->archive << " not restored";
    }
}

TEST_F(ArtArchiveStepTest, TheNamedStepsWorkOnTheirOwnArchives) {
    writeFile("art_01.big", "g41");
    writeFile("art_02.big", "sanmarino.");
    writeFile("art_03.big", "\\34.tpi");
    platform::Platform& real = platform::realPlatform();
    platform::Platform platform{real.files, real.processes, console};
    installer::InstallerContext context(platform);
    installer::swapArt01(context);
    installer::swapArt02(context);
    installer::swapArt03(context);
    EXPECT_EQ(readFile("art_01.big"), "g34");
    EXPECT_EQ(readFile("art_02.big"), "niederlande.");
    EXPECT_EQ(readFile("art_03.big"), "\\41.tpi");
    EXPECT_EQ(console.out, "......");
}

TEST_F(ArtArchiveStepTest, MissingArchiveEndsTheRunAndCreatesNothing) {
    EXPECT_TRUE(runStep(installer::art01Step()));
    EXPECT_EQ(console.out, ".");
    EXPECT_EQ(console.err.rfind("error2!!!", 0), 0u) << console.err;
    EXPECT_NE(console.err.find("art_01.big"), std::string::npos) << console.err;
    EXPECT_FALSE(fs::exists("art_01.big"));
    EXPECT_FALSE(fs::exists("art_01.bak"));
}

TEST_F(ArtArchiveStepTest, BackupLeftByAnUnfinishedRunIsNeitherReadNorReplaced) {
    writeFile("art_03.big", "current \\41.tpi");
    writeFile("art_03.bak", "stale \\34.tpi");
    EXPECT_TRUE(runStep(installer::art03Step()));
    EXPECT_EQ(console.err.rfind("error2!!!", 0), 0u) << console.err;
    EXPECT_NE(console.err.find("art_03.bak"), std::string::npos) << console.err;
    EXPECT_EQ(readFile("art_03.big"), "current \\41.tpi");
    EXPECT_EQ(readFile("art_03.bak"), "stale \\34.tpi");
}

struct Fault {
    const char* what;
    void (*inject)(FaultyFileSystem&);
    const char* subject;  // the file the error line must name
};

// What the run's undo does after the step failed.
std::optional<installer::Problem> undo(platform::FileSystem& files) {
    installer::RecordedRun run;
    run.backups = installer::plannedBackups();
    run.planWritten = true;
    return installer::undoRun(files, run);
}

// The step leaves the archive's content in its backup, from which the run's undo puts it back.
TEST_F(ArtArchiveStepTest, AFailureAfterTheRenameLeavesTheBackupForTheUndo) {
    const Fault faults[] = {
        {"backup cannot be opened",
         [](FaultyFileSystem& f) { f.failOpenForReading = "art_01.bak"; },
         "art_01.bak: cannot be opened for reading"},
        {"archive cannot be opened",
         [](FaultyFileSystem& f) { f.failOpenForWriting = "art_01.big"; },
         "art_01.big: cannot be opened for writing"},
        {"read fails midway", [](FaultyFileSystem& f) { f.failReadAfterBytes = 1 << 20; },
         "art_01.bak: cannot be read"},
        {"write fails midway", [](FaultyFileSystem& f) { f.failWriteAfterBytes = 1 << 20; },
         "art_01.big: cannot be written"},
        {"write fails at once", [](FaultyFileSystem& f) { f.failWriteAfterBytes = 0; },
         "art_01.big: cannot be written"},
        {"close fails", [](FaultyFileSystem& f) { f.failClose = true; },
         "art_01.big: cannot be written"},
    };
    const std::string original = sampleArchive();
    for (const Fault& fault : faults) {
        writeFile("art_01.big", original);
        console.err.clear();
        FaultyFileSystem files(platform::realPlatform().files);
        fault.inject(files);

        EXPECT_TRUE(runStep(installer::art01Step(), files)) << fault.what;
        EXPECT_EQ(console.err.rfind("error2!!!", 0), 0u) << fault.what << ": " << console.err;
        EXPECT_NE(console.err.find(fault.subject), std::string::npos)
            << fault.what << ": " << console.err;
        EXPECT_TRUE(readFile("art_01.bak") == original) << fault.what;
        EXPECT_FALSE(undo(platform::realPlatform().files).has_value()) << fault.what;
        EXPECT_TRUE(readFile("art_01.big") == original) << fault.what;
        EXPECT_FALSE(fs::exists("art_01.bak")) << fault.what;
    }
}

// An undo that cannot remove the unfinished archive keeps the backup and says where it stopped;
// run again once the cause is gone, it finishes.
TEST_F(ArtArchiveStepTest, WhenThePartialArchiveCannotBeRemovedTheBackupIsKept) {
    writeFile("art_02.big", "sanmarino. and more");
    FaultyFileSystem files(platform::realPlatform().files);
    files.failClose = true;
    files.failDelete = true;
    EXPECT_TRUE(runStep(installer::art02Step(), files));
    const std::optional<installer::Problem> stopped = undo(files);
    ASSERT_TRUE(stopped.has_value());
    EXPECT_EQ(stopped->subject, "art_02.big");
    EXPECT_EQ(readFile("art_02.bak"), "sanmarino. and more");
    EXPECT_FALSE(undo(platform::realPlatform().files).has_value());
    EXPECT_EQ(readFile("art_02.big"), "sanmarino. and more");
    EXPECT_FALSE(fs::exists("art_02.bak"));
}

}  // namespace
