#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "journal/journal.h"
#include "platform/platform.h"
#include "rewriter/new_copy.h"
#include "rewriter/sweep_record.h"
#include "tests/support/flat_text.h"
#include "tests/support/forwarding_file_system.h"
#include "tests/support/in_temporary_folder.h"
#include "tests/support/recording_console.h"
#include "tool/run_korvel.h"

namespace {

using testsupport::RecordingConsole;

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    bool waits;
};

const ArgumentsCase kArgumentsCases[] = {
    {"NoArgumentWaits", {}, true},
    {"RunEndsAtOnce", {"-run"}, false},
    {"RunWithFurtherArgumentsEndsAtOnce", {"-run", "x"}, false},
    {"UpperCaseWaits", {"-RUN"}, true},
    {"WithoutHyphenWaits", {"run"}, true},
    {"SlashWaits", {"/run"}, true},
    {"DoubleHyphenWaits", {"--run"}, true},
    {"RunAsSecondArgumentWaits", {"x", "-run"}, true},
};

class KorvelArguments : public testsupport::InTemporaryFolder,
                        public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(KorvelArguments, OnlyAFirstArgumentOfExactlyRunSkipsTheWait) {
    RecordingConsole console;
    platform::Platform& real = platform::realPlatform();
    platform::Platform platform{real.files, real.processes, console};
    EXPECT_EQ(korvel::RunKorvel(platform, GetParam().arguments), 0);
    EXPECT_EQ(console.reads, GetParam().waits ? 1 : 0);
    // The prompt is written either way, without a line end.
    const std::string prompt = "press enter to quit";
    ASSERT_GE(console.output.size(), prompt.size());
    EXPECT_EQ(console.output.substr(console.output.size() - prompt.size()), prompt);
    EXPECT_EQ(console.errors, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, KorvelArguments, ::testing::ValuesIn(kArgumentsCases),
                         [](const auto& each) { return std::string(each.param.name); });

class KorvelEnd : public testsupport::InTemporaryFolder {
  protected:
    // Runs korvel in this folder with `arguments`, on `files`; returns its exit code.
    int run(const std::vector<std::string>& arguments,
            platform::FileSystem& files = platform::realPlatform().files) {
        platform::Platform platform{files, platform::realPlatform().processes, console_};
        return korvel::RunKorvel(platform, arguments);
    }
    RecordingConsole console_;
};

// A folder that cannot be listed for the copies' names, as one that fails half-way through.
class CopiesUnlisted : public testsupport::ForwardingFileSystem {
  public:
    using ForwardingFileSystem::ForwardingFileSystem;
    std::unique_ptr<platform::DirectoryListing> listDirectory(const std::string& pattern) override {
        return pattern == rewriter::kNewCopiesPattern
                   ? nullptr
                   : ForwardingFileSystem::listDirectory(pattern);
    }
};

// A failure or a refusal ends with the prompt and the wait for Enter as a complete run does: the
// window the player started stays open until the message is read. With "-run" nothing waits,
// and after an I/O error no prompt stands either.
TEST_F(KorvelEnd, AFailureOrARefusalWaitsForEnterUnlessRun) {
    writeFile("country5.sav", "a\n");
    // A read-only file: the sweep stops at it.
    const auto write = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                       std::filesystem::perms::others_write;
    std::filesystem::permissions("country5.sav", write, std::filesystem::perm_options::remove);
    const std::string prompt = "press enter to quit";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"-run"}}) {
        SCOPED_TRACE(arguments.empty() ? "no argument" : "-run");
        console_ = RecordingConsole();
        EXPECT_EQ(run(arguments), 1);
        EXPECT_EQ(console_.reads, arguments.empty() ? 1 : 0);
        // Refused before any file is begun: no start text, then the prompt that the wait needs.
        EXPECT_EQ(console_.output.find(" ..."), std::string::npos) << console_.output;
        const std::string end = arguments.empty() ? prompt : "\n";
        EXPECT_TRUE(console_.output.size() >= end.size() &&
                    console_.output.substr(console_.output.size() - end.size()) == end)
            << console_.output;
        EXPECT_NE(test_support::flat(console_.errors).find("country5.sav: cannot be replaced"),
                  std::string::npos)
            << console_.errors;
        EXPECT_EQ(console_.errors.substr(console_.errors.size() - 2), "\r\n");
        EXPECT_EQ(readFile("country5.sav"), "a\n");
    }

    // Another run holds the folder: refused, and the refusal waits too.
    std::filesystem::permissions("country5.sav", write, std::filesystem::perm_options::add);
    const platform::LockAttempt otherRun =
        platform::realPlatform().files.lockExclusively("country_files.lock");
    ASSERT_NE(otherRun.lock, nullptr);
    console_ = RecordingConsole();
    EXPECT_EQ(run({}), 3);
    EXPECT_EQ(console_.reads, 1);
    EXPECT_EQ(console_.output.substr(console_.output.size() - prompt.size()), prompt);
    EXPECT_NE(test_support::flat(console_.errors).find("Nothing was changed"), std::string::npos)
        << console_.errors;
    EXPECT_EQ(readFile("country5.sav"), "a\n");
}

// A leftover copy the sweep cannot replace (read-only here) is the player's to clear: the refusal
// comes before the run's journal, so it leaves nothing of the run behind, and no start deletes
// the file. A listing of the folder that fails tells nothing: the copies' names are looked at
// one by one.
TEST_F(KorvelEnd, AReadOnlyLeftoverCopyStaysAndNothingOfTheRunIsLeft) {
    CopiesUnlisted unlisted(platform::realPlatform().files);
    writeFile("country5.sav", "a\n");
    writeFile("country7.sav", "b\n");
    writeFile("country7.sav.new", "the player's");
    std::filesystem::permissions("country7.sav.new",
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    for (int start = 1; start <= 3; ++start) {
        const bool listed = start < 3;
        SCOPED_TRACE("start " + std::to_string(start) + (listed ? "" : ", copies not listed"));
        console_ = RecordingConsole();
        EXPECT_EQ(listed ? run({"-run"}) : run({"-run"}, unlisted), 1);
        EXPECT_NE(test_support::flat(console_.errors).find("country7.sav.new"), std::string::npos)
            << console_.errors;
        EXPECT_NE(test_support::flat(console_.errors).find("Clear the file's read-only attribute"),
                  std::string::npos)
            << console_.errors;
        EXPECT_FALSE(exists("country_sweep.run"));
        EXPECT_FALSE(exists("country5.sav.new"));
        EXPECT_EQ(readFile("country7.sav.new"), "the player's");
        EXPECT_EQ(readFile("country5.sav"), "a\n");
        EXPECT_EQ(readFile("country7.sav"), "b\n");
    }
}

// The uninstaller's sweep journal without the uninstaller's own: the uninstaller refuses it, so
// korvel's advice must settle the folder by itself. Followed as the player reads it, it does.
TEST_F(KorvelEnd, AnUninstallersSweepJournalAloneIsMovedOutAndKorvelStartedAgain) {
    writeFile("country5.sav", "a\n");
    writeFile("country5.sav.new", "the uninstaller's copy");
    std::string journal;
    for (const std::string& line : journal::planLines(
             rewriter::sweep_record::Plan("Pellox-UnInstall.exe", {"country5.sav"}))) {
        journal += line + "\r\n";
    }
    writeFile("country_sweep.run", journal);

    EXPECT_EQ(run({"-run"}), 3);

    EXPECT_NE(console_.errors.find("country_sweep.run"), std::string::npos) << console_.errors;
    EXPECT_NE(test_support::flat(console_.errors)
                  .find("move it out of the game folder and start korvel.exe again"),
              std::string::npos)
        << console_.errors;
    EXPECT_EQ(console_.errors.find("Start Pellox-UnInstall.exe"), std::string::npos)
        << console_.errors;
    EXPECT_EQ(readFile("country_sweep.run"), journal);
    EXPECT_EQ(readFile("country5.sav"), "a\n");
    EXPECT_EQ(readFile("country5.sav.new"), "the uninstaller's copy");

    std::filesystem::remove("country_sweep.run");  // moved out, as the player is told
    console_ = RecordingConsole();
    EXPECT_EQ(run({"-run"}), 0) << console_.errors;
    EXPECT_FALSE(exists("country_sweep.run"));
    EXPECT_FALSE(exists("country5.sav.new"));
}

}  // namespace
