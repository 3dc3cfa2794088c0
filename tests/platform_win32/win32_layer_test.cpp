#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "testing/child_process.h"
#include "win32/command_line_quoting.h"
#include "win32/held_file_wait.h"
#include "win32/system_error_text.h"
#include "win32/wide_text.h"

namespace fs = std::filesystem;

namespace {

platform::Platform& os() {
    return platform::realPlatform();
}

std::string probe() {
    return os().processes.ownExecutableFolder() + "platform_win32_probe.exe";
}

// A scratch folder under the test's working folder, that is under the build folder.
class Win32Layer : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::current_path() / "win32_layer_tmp" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // Under Wine the console host of a child started in a new console keeps the child's working
    // folder open for a moment after the child has ended.
    void TearDown() override {
        std::error_code error;
        for (int attempt = 0; attempt < 40; ++attempt) {
            fs::remove_all(folder_, error);
            if (!error) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "cannot remove " << folder_ << ": " << error.message();
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    fs::path folder_;
};

TEST_F(Win32Layer, ArgumentsReachTheChildUnchanged) {
    const std::vector<std::string> arguments = {
        "plain",      "with blank", "",          "quote\"inside",     "trailing\\",
        "two\\\\\"q", "tab\there",  "C:\\a b\\", "\\\\server\\share", "/uninstall"};
    platform::ChildResult child = platform::runProgramCapturing(
        probe(),
        [&] {
            std::vector<std::string> all = {"args"};
            all.insert(all.end(), arguments.begin(), arguments.end());
            return all;
        }(),
        folder_.string(), "");
    ASSERT_TRUE(child.started);
    std::string expected;
    for (const std::string& argument : arguments) {
        expected += "<" + argument + ">";
    }
    EXPECT_EQ(child.standardOutput, expected);
    EXPECT_EQ(child.exitCode, 0);
}

TEST(CommandLineQuoting, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(platform::win32::quoteArgument("plain\\"), "plain\\");
    EXPECT_EQ(platform::win32::quoteArgument("a b\\"), "\"a b\\\\\"");
    EXPECT_EQ(platform::win32::buildCommandLine("C:\\x y\\p.exe", {"/uninstall"}),
              "\"C:\\x y\\p.exe\" /uninstall");
}

TEST_F(Win32Layer, ExitCodesComeBack) {
    for (int code : {0, 1, 3, 255}) {
        platform::ChildResult child =
            platform::runProgramCapturing(probe(), {"exit", std::to_string(code)}, "", "");
        ASSERT_TRUE(child.started);
        EXPECT_EQ(child.exitCode, code);
    }
}

// Not started, and the test kit says why, with the system's code: a start that fails in CI must
// be explained by its log.
TEST_F(Win32Layer, MissingProgramIsNotStartedAndTheKitSaysWhy) {
    platform::ChildResult child = platform::runProgramCapturing(path("absent.exe"), {}, "", "");
    EXPECT_FALSE(child.started);
    EXPECT_NE(child.standardError.find("absent.exe: cannot be started: "), std::string::npos)
        << child.standardError;
    EXPECT_NE(child.standardError.find("(system error 2)"), std::string::npos)
        << child.standardError;
}

// A code the system has no words for: the layer adds no words of its own, and hands the number
// on for the catalogue to say.
TEST(SystemErrorText, ACodeWithoutWordsComesAsItsNumber) {
    const DWORD code = 0x20000001;  // of the kind applications define: the system has no text
    const platform::Status failure = platform::win32::failureAt(code, "plain.txt");
    EXPECT_EQ(failure.why, "");
    EXPECT_EQ(failure.detail, platform::Detail::unnamedSystemError);
    EXPECT_EQ(failure.systemCode, code);
}

TEST_F(Win32Layer, ConsoleWritesBytesUnchanged) {
    platform::ChildResult child = platform::runProgramCapturing(probe(), {"console"}, "", "");
    EXPECT_EQ(child.standardOutput, "one\r\ntwo\n");
    EXPECT_EQ(child.standardError, "bad\r\n");
}

TEST_F(Win32Layer, ReadLineSplitsStandardInput) {
    struct Case {
        std::string input;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""}, {"a\r\nb\nlast", "[a][b][last]"}, {"\r\n\n", "[][]"}, {"x\ry\r\n", "[x\ry]"}};
    for (const Case& c : cases) {
        writeFile("input.txt", c.input);
        platform::ChildResult child =
            platform::runProgramCapturing(probe(), {"lines"}, "", path("input.txt"));
        EXPECT_EQ(child.standardOutput, c.shown) << c.input;
    }
}

TEST_F(Win32Layer, OwnFolderIsTheExecutablesFolder) {
    std::string own = os().processes.ownExecutableFolder();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.back(), '\\');
    EXPECT_EQ(os().files.lookAt(own + "platform_win32_tests.exe").entry, platform::Entry::file);
    // The child reports its own folder, not the working folder it was started in.
    platform::ChildResult child =
        platform::runProgramCapturing(probe(), {"folder"}, folder_.string(), "");
    EXPECT_EQ(child.standardOutput, own);
}

TEST_F(Win32Layer, CommandRunsAfterEarlierOutputAndReturnsItsCode) {
    platform::ChildResult child =
        platform::runProgramCapturing(probe(), {"command", "echo hi"}, "", "");
    EXPECT_EQ(child.standardOutput, "before hi\r\n after 0");
    child = platform::runProgramCapturing(probe(), {"command", "exit 3"}, "", "");
    EXPECT_EQ(child.standardOutput, "before  after 3");
    // Every end-to-end run relies on this: "pause" ends at the end of standard input.
    writeFile("empty.txt", "");
    child = platform::runProgramCapturing(probe(), {"command", "pause"}, "", path("empty.txt"));
    EXPECT_EQ(child.standardOutput.rfind("before ", 0), 0u) << child.standardOutput;
    EXPECT_NE(child.standardOutput.find(" after 0"), std::string::npos) << child.standardOutput;
}

TEST_F(Win32Layer, NewConsoleChildRunsInTheGivenFolderAndIsWaitedFor) {
    std::string commandLine = "\"" + probe() + "\" touch-later made.txt";
    platform::ChildResult child = platform::runProgramCapturing(
        probe(), {"new-console", commandLine, folder_.string() + "\\"}, "", "");
    EXPECT_EQ(child.standardOutput, "started, exit code 0");
    EXPECT_TRUE(fs::exists(folder_ / "made.txt"));
}

// The whole code comes through, also one above the range of an int.
TEST_F(Win32Layer, NewConsoleChildExitCodeIsReported) {
    std::string commandLine = "\"" + probe() + "\" closed-console";
    platform::ChildResult child =
        platform::runProgramCapturing(probe(), {"new-console", commandLine, ""}, "", "");
    EXPECT_EQ(child.standardOutput, "started, exit code 3221225786");
}

TEST_F(Win32Layer, NewConsoleFailureGivesTheReason) {
    std::string commandLine = "\"" + path("absent.exe") + "\" /uninstall";
    platform::ChildResult child =
        platform::runProgramCapturing(probe(), {"new-console", commandLine, ""}, "", "");
    ASSERT_EQ(child.standardOutput.rfind("failed: ", 0), 0u) << child.standardOutput;
    EXPECT_GT(child.standardOutput.size(), std::string("failed: ").size());
}

// The uninstaller's last step: a batch file the shell cannot start is told, with the reason.
TEST_F(Win32Layer, BatchFileThatCannotBeStartedIsTold) {
    const platform::Status started =
        os().processes.startBatchFileDetached(path("missing.bat"), nullptr);
    EXPECT_FALSE(started.ok);
    EXPECT_EQ(started.kind, platform::ErrorKind::notFound) << started.why;
}

TEST_F(Win32Layer, PeakMemoryIsMeasured) {
    platform::ChildResult child = platform::runProgramCapturing(probe(), {"memory", "64"}, "", "");
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_GE(child.peakMemoryBytes, 64u << 20);
    EXPECT_GT(platform::peakMemoryOfThisProcess(), 0u);
}

TEST_F(Win32Layer, FailureReasonsAreOneLineOfText) {
    platform::Status failure;
    EXPECT_EQ(os().files.openForReading(path("absent.txt"), &failure), nullptr);
    EXPECT_FALSE(failure.why.empty());
    EXPECT_EQ(failure.why.find_first_of("\r\n"), std::string::npos) << failure.why;
    platform::Status deleted = os().files.deleteFile(path("absent.txt"));
    EXPECT_FALSE(deleted.ok);
    EXPECT_EQ(deleted.why.find_first_of("\r\n"), std::string::npos) << deleted.why;
}

TEST_F(Win32Layer, ListingStaysOpenWhileTheFolderChanges) {
    for (const char* name : {"Country1.sav", "Country2.sav", "Country3.sav"}) {
        writeFile(name, "x");
    }
    auto listing = os().files.listDirectory(path("Country*.sav"));
    ASSERT_NE(listing, nullptr);
    std::vector<std::string> seen;
    std::string name;
    while (listing->next(name)) {
        seen.push_back(name);
        // What a rewrite does: a new copy replaces the file under the same name.
        writeFile(name + ".new", "y");
        ASSERT_TRUE(os().files.deleteFile(path(name)).ok);
        ASSERT_TRUE(os().files.renameFile(path(name + ".new"), path(name)).ok);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"Country1.sav", "Country2.sav", "Country3.sav"}));
}

// Which file a path names, whatever its name: its index on its volume.
std::uint64_t fileIndex(const std::string& path) {
    HANDLE handle = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known =
        handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information) != 0;
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    EXPECT_TRUE(known) << path;
    return (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
           information.nFileIndexLow;
}

// A rename is one step: to another drive it is refused, never done as a copy and a deletion.
// Under Wine a Unix file system of its own (a tmpfs at /dev/shm) stands for the other drive.
TEST_F(Win32Layer, RenameToAnotherDriveIsRefusedNotCopied) {
    const fs::path otherDrive = "Z:\\dev\\shm";
    std::error_code error;
    if (!fs::is_directory(otherDrive, error)) {
        GTEST_SKIP() << "no folder on another drive here";
    }
    writeFile("Country1.sav", "x");
    const std::uint64_t before = fileIndex(path("Country1.sav"));
    const std::string target =
        (otherDrive / ("pellox-rename-" + std::to_string(GetCurrentProcessId()))).string();

    const platform::Status renamed = os().files.renameFile(path("Country1.sav"), target);
    if (renamed.ok) {
        // One file system after all: then the file itself has the new name.
        EXPECT_EQ(fileIndex(target), before) << "copied, not renamed";
        fs::remove(target, error);
        return;
    }
    EXPECT_TRUE(fs::exists(folder_ / "Country1.sav")) << renamed.why;
    EXPECT_FALSE(fs::exists(target, error));
}

// Windows refuses to delete a file that another program holds open without allowing it.
TEST_F(Win32Layer, FileHeldOpenWithoutShareDeleteIsInUse) {
    writeFile("Country1.sav", "x");
    const struct {
        DWORD share;
        platform::ErrorKind kind;
    } cases[] = {
        {FILE_SHARE_READ | FILE_SHARE_WRITE, platform::ErrorKind::inUse},
        {FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, platform::ErrorKind::none},
    };
    for (const auto& c : cases) {
        HANDLE held = CreateFileA(path("Country1.sav").c_str(), GENERIC_READ, c.share, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const platform::Status status = os().files.checkReplaceable(path("Country1.sav"));
        CloseHandle(held);
        EXPECT_EQ(status.kind, c.kind) << c.share << ": " << status.why;
        EXPECT_EQ(status.ok, c.kind == platform::ErrorKind::none) << c.share;
    }
    HANDLE held =
        CreateFileA(path("Country1.sav").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Held for longer than the layer waits: in use, with the bound it waited for, which the
    // programs word in the player's language; the reason itself is the system's own.
    const platform::Status deleted = os().files.deleteFile(path("Country1.sav"));
    CloseHandle(held);
    EXPECT_EQ(deleted.kind, platform::ErrorKind::inUse) << deleted.why;
    EXPECT_EQ(deleted.heldSeconds, 5u) << deleted.why;
    EXPECT_EQ(deleted.why, platform::win32::systemErrorText(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(fs::exists(folder_ / "Country1.sav"));
}

// Held without any sharing, as a virus scanner may hold a file it looks at, and let go after a
// moment: every call on the file waits for it, and succeeds.
TEST_F(Win32Layer, FileHeldForAMomentIsWaitedFor) {
    const struct {
        const char* name;
        std::function<bool()> call;
    } cases[] = {
        {"open for reading",
         [&] { return os().files.openForReading(path("Country1.sav"), nullptr) != nullptr; }},
        {"open for writing",
         [&] {
             auto file = os().files.openForWriting(path("Country1.sav"), nullptr);
             return file != nullptr && file->close().ok;
         }},
        {"rename", [&] { return os().files.renameFile(path("Country1.sav"), path("b.sav")).ok; }},
        {"delete", [&] { return os().files.deleteFile(path("Country1.sav")).ok; }},
        {"wait before a move", [&] { return os().files.waitWhileHeld(path("Country1.sav")).ok; }},
    };
    for (const auto& c : cases) {
        fs::remove(folder_ / "b.sav");
        writeFile("Country1.sav", "x");
        HANDLE held = CreateFileA(path("Country1.sav").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << c.name;
        // Let go well within the layer's wait, however busy the machine.
        std::thread holder([held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            CloseHandle(held);
        });
        EXPECT_TRUE(c.call()) << c.name;
        holder.join();
    }
}

// A file that another program deletes while it still holds it open is denied to everyone until
// it lets go: the look at rights before a run waits that out and finds the file gone, where a
// plain look says access denied.
TEST_F(Win32Layer, FileOnItsWayOutIsWaitedOutByTheLookAtRights) {
    writeFile("Country1.sav", "x");
    HANDLE held = CreateFileA(path("Country1.sav").c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(DeleteFileA(path("Country1.sav").c_str()));  // done when the handle closes
    const platform::Status denied = os().files.checkReplaceable(path("Country1.sav"));
    if (denied.kind != platform::ErrorKind::accessDenied) {
        CloseHandle(held);
        GTEST_SKIP() << "this system does not deny a file on its way out, as Windows does (Wine "
                        "opens it for deletion): "
                     << (denied.ok ? "replaceable" : denied.why);
    }
    // Let go well within the second an access denial is waited for, however busy the machine.
    std::thread holder([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        CloseHandle(held);
    });
    const platform::Status waited =
        os().files.checkReplaceableWaitingOutDenial(path("Country1.sav"));
    holder.join();
    EXPECT_EQ(waited.kind, platform::ErrorKind::notFound) << waited.why;
    EXPECT_FALSE(fs::exists(folder_ / "Country1.sav"));
}

// What may pass by itself is waited for; a read-only file, a folder, or a name that is not there
// will not change, and fail at once.
TEST_F(Win32Layer, OnlyWhatMayPassIsWaitedFor) {
    writeFile("plain.txt", "x");
    writeFile("locked.txt", "x");
    ASSERT_TRUE(os().files.makeReadOnly(path("locked.txt")).ok);
    fs::create_directory(folder_ / "folder");
    using platform::win32::mayPassByItself;
    const auto wide = [&](const char* name) { return fs::path(path(name)).wstring(); };
    EXPECT_TRUE(mayPassByItself(ERROR_SHARING_VIOLATION, wide("plain.txt")));
    EXPECT_TRUE(mayPassByItself(ERROR_LOCK_VIOLATION, wide("plain.txt")));
    EXPECT_TRUE(mayPassByItself(ERROR_ACCESS_DENIED, wide("plain.txt")));
    EXPECT_FALSE(mayPassByItself(ERROR_ACCESS_DENIED, wide("locked.txt")));
    EXPECT_FALSE(mayPassByItself(ERROR_ACCESS_DENIED, wide("folder")));
    EXPECT_FALSE(mayPassByItself(ERROR_ACCESS_DENIED, wide("missing.txt")));
    EXPECT_FALSE(mayPassByItself(ERROR_FILE_NOT_FOUND, wide("missing.txt")));
    EXPECT_FALSE(mayPassByItself(ERROR_DISK_FULL, wide("plain.txt")));
    EXPECT_TRUE(os().files.clearReadOnly(path("locked.txt")).ok);  // so the folder can go
}

// A German Windows, as the game's players mostly have (the test runs with the locale
// de_DE.UTF-8, see CMakeLists.txt): the system's texts have letters beyond ASCII, and they must
// read right in the console (which uses another code page than the ANSI one) and come in the ANSI
// code page into a file, as any Windows program writes them.
TEST(GermanSystem, SystemTextsReadRightInAConsoleAndInAFile) {
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_GERMAN)
        << "the locale de_DE.UTF-8 is missing: scripts/install_packages.sh --all makes it";
    const std::string code = std::to_string(ERROR_WRITE_PROTECT);

    const platform::ChildResult console =
        platform::runProgramCapturing(probe(), {"console-text", code}, "", "");
    ASSERT_EQ(console.exitCode, 0) << console.standardError;
    const std::size_t read = console.standardOutput.find("\r\nread=");
    ASSERT_NE(read, std::string::npos) << console.standardOutput;
    const std::string wrote = console.standardOutput.substr(6, read - 6);
    const std::string shown = console.standardOutput.substr(read + 7);
    EXPECT_EQ(shown, wrote + "\r\n");
    // "schreibgeschützt": the umlaut in UTF-8, the layer's own encoding.
    EXPECT_NE(wrote.find("\xc3\xbc"), std::string::npos) << wrote;

    const platform::ChildResult file =
        platform::runProgramCapturing(probe(), {"error-text", code}, "", "");
    ASSERT_EQ(file.exitCode, 0);
    EXPECT_EQ(file.standardError, platform::win32::toCodePage(platform::win32::widen(wrote), 1252));
    EXPECT_NE(file.standardError.find('\xfc'), std::string::npos) << file.standardError;
}

// A run that is killed while it holds the lock leaves neither the lock nor its file behind.
TEST_F(Win32Layer, LockOfAKilledProcessGoesWithIt) {
    const std::string lockFile = path("run.lock");
    std::string commandLine = "\"" + probe() + "\" hold-lock \"" + lockFile + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &child));
    for (int wait = 0; wait < 200 && !fs::exists(lockFile); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(fs::exists(lockFile));

    const platform::LockAttempt whileHeld = os().files.lockExclusively(lockFile);
    EXPECT_EQ(whileHeld.lock, nullptr);
    EXPECT_TRUE(whileHeld.heldElsewhere) << whileHeld.failure.why;

    TerminateProcess(child.hProcess, 9);
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    EXPECT_FALSE(fs::exists(lockFile));
    const platform::LockAttempt afterKill = os().files.lockExclusively(lockFile);
    EXPECT_NE(afterKill.lock, nullptr) << afterKill.failure.why;
}

}  // namespace
