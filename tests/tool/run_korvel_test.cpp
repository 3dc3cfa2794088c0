#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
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

class KorvelError : public testsupport::InTemporaryFolder {};

TEST_F(KorvelError, EndsWithoutPromptOrWaitAndExitCode1) {
    writeFile("country5.sav", "a\n");
    // A folder where the new copy should go: it cannot be created.
    std::filesystem::create_directory("country5.sav.new");
    RecordingConsole console;
    platform::Platform& real = platform::realPlatform();
    platform::Platform platform{real.files, real.processes, console};
    EXPECT_EQ(korvel::RunKorvel(platform, {}), 1);
    EXPECT_EQ(console.reads, 0);
    const std::string start = "country5.sav ...";
    ASSERT_GE(console.output.size(), start.size());
    EXPECT_EQ(console.output.substr(console.output.size() - start.size()), start);
    EXPECT_NE(console.errors.find("country5.sav.new"), std::string::npos) << console.errors;
    EXPECT_EQ(console.errors.substr(console.errors.size() - 2), "\r\n");
    EXPECT_EQ(readFile("country5.sav"), "a\n");
}

}  // namespace
