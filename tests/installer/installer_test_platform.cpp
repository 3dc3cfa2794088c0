#include "installer_test_platform.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace installer_test {
namespace {

std::string slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool aimedAt(const std::set<std::string>& targets, const std::string& path) {
    return targets.count(slashes(path)) > 0;
}

class FailingInputFile : public platform::InputFile {
  public:
    explicit FailingInputFile(std::unique_ptr<platform::InputFile> real) : real_(std::move(real)) {}
    std::size_t read(char*, std::size_t) override { return 0; }
    platform::Status status() const override {
        return platform::Status::failure("Data error (cyclic redundancy check).");
    }

  private:
    std::unique_ptr<platform::InputFile> real_;
};

// Drops every byte and fails, as a full disk does; the file stays as short as it was left.
class FailingOutputFile : public platform::OutputFile {
  public:
    explicit FailingOutputFile(std::unique_ptr<platform::OutputFile> real)
        : real_(std::move(real)) {}
    bool write(const char*, std::size_t) override { return false; }
    platform::Status status() const override { return full(); }
    platform::Status syncToDisk() override { return full(); }
    platform::Status close() override {
        real_->close();
        return full();
    }

  private:
    static platform::Status full() {
        return platform::Status::failure("There is not enough space on the disk.");
    }
    std::unique_ptr<platform::OutputFile> real_;
};

}  // namespace

TempGameFolder::TempGameFolder() : previous_(std::filesystem::current_path()) {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("pellox-installer-test-" + std::to_string(stamp) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

TempGameFolder::~TempGameFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    if (std::getenv("PELLOX_KEEP_TEST_FOLDERS") == nullptr) {
        // Read-only files must not keep the folder alive.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path_, ignored);
    }
}

void TempGameFolder::write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempGameFolder::read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TempGameFolder::exists(const std::string& relative) const {
    return std::filesystem::exists(path_ / relative);
}

int RecordingProcesses::runCommand(const std::string& commandLine) {
    commands.push_back(commandLine);
    console_.transcript += "<" + commandLine + ">";
    if (commandLine == "pause" || commandLine == "\"editor.exe -master\"") {
        return 0;
    }
    return real_.runCommand(commandLine);
}

std::unique_ptr<platform::InputFile> FaultyFileSystem::openForReading(const std::string& path,
                                                                      std::string* why) {
    if (aimedAt(refuseOpenForReading, path)) {
        *why = "Access is denied.";
        return nullptr;
    }
    std::unique_ptr<platform::InputFile> file = real_.openForReading(path, why);
    if (file != nullptr && aimedAt(failReadsOf, path)) {
        return std::make_unique<FailingInputFile>(std::move(file));
    }
    return file;
}

std::unique_ptr<platform::OutputFile> FaultyFileSystem::openForWriting(const std::string& path,
                                                                       std::string* why) {
    if (aimedAt(refuseOpenForWriting, path)) {
        *why = "Access is denied.";
        return nullptr;
    }
    std::unique_ptr<platform::OutputFile> file = real_.openForWriting(path, why);
    if (file != nullptr && aimedAt(failWritesTo, path)) {
        return std::make_unique<FailingOutputFile>(std::move(file));
    }
    return file;
}

platform::Status FaultyFileSystem::renameFile(const std::string& from, const std::string& to) {
    if (aimedAt(refuseRenameFrom, from)) {
        return platform::Status::failure("Access is denied.");
    }
    return real_.renameFile(from, to);
}

TestPlatform::TestPlatform()
    : processes(platform::realPlatform().processes, console),
      files(platform::realPlatform().files),
      platform{files, processes, console} {}

int countDots(const std::string& transcript) {
    int dots = 0;
    bool inCommand = false;
    for (const char c : transcript) {
        if (c == '<' || c == '>') {
            inCommand = c == '<';
        } else if (c == '.' && !inCommand) {
            ++dots;
        }
    }
    return dots;
}

std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string relative = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_directory()) {
            files[relative + "/"] = "";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            files[relative] = content.str();
        }
    }
    return files;
}

}  // namespace installer_test
