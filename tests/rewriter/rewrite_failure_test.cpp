#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "rewriter/country_file_rewriter.h"
#include "tests/support/country_text.h"
#include "tests/support/in_temporary_folder.h"
#include "tests/support/path_failing_file_system.h"
#include "tests/support/recording_sink.h"

namespace {

using namespace country_text;
using testsupport::PathFault;

// Bytes that pass before a midway read or write fails.
constexpr std::uint64_t kBytesBeforeFailure = 1000;

// What a failed rewrite leaves: the file as it was, and the new copy gone or holding the complete
// rewritten text.
struct FailureCase {
    const char* name;
    const char* file;  // the file that fails
    PathFault fault;
    std::uint64_t bytesFirst;
    bool fileKept;
    bool rewrittenCopyKept;
    const char* reason;
};

const FailureCase kFailureCases[] = {
    {"NewCopyCannotBeCreated", "country12.sav.new", PathFault::openForWriting, 0, true, false,
     "injected create failure"},
    {"FileCannotBeOpened", "country12.sav", PathFault::openForReading, 0, true, false,
     "injected open failure"},
    {"ReadingFailsMidway", "country12.sav", PathFault::read, kBytesBeforeFailure, true, false,
     "injected read failure"},
    {"WritingFailsMidway", "country12.sav.new", PathFault::write, kBytesBeforeFailure, true, false,
     "injected write failure"},
    {"FileCannotBeDeleted", "country12.sav", PathFault::deletion, 0, true, true,
     "injected delete failure"},
    {"CopyCannotTakeTheName", "country12.sav", PathFault::renameTo, 0, true, true,
     "injected rename failure"},
};

class FailedRewrite : public testsupport::InTemporaryFolder,
                      public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedRewrite, LeavesNoPartialCopyAndSaysWhichFileAndWhy) {
    const FailureCase& failureCase = GetParam();
    // Over the 1000 bytes that pass before a midway failure.
    const std::string original =
        text(join({player({{7, "34"}, {108, "3"}}), player({{7, "41"}, {108, "3"}}),
                   player({{7, "34"}, {108, "2"}})}),
             "\n");
    ASSERT_GT(original.size(), 2 * kBytesBeforeFailure);
    const std::string rewritten =
        text(join({player({{7, "34"}, {108, "2"}}), player({{7, "41"}, {108, "3"}}),
                   player({{7, "34"}, {108, "2"}})}));
    writeFile("country12.sav", original);

    testsupport::PathFailingFileSystem files(platform::realPlatform().files);
    files.fail(failureCase.file, failureCase.fault, failureCase.bytesFirst, failureCase.reason);
    RecordingSink sink;
    try {
        rewriter::RewritePlayerIndex(files, "country12.sav", sink);
        FAIL() << "no error";
    } catch (const rewriter::RewriteError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("country12.sav"), std::string::npos) << what;
        EXPECT_NE(what.find(failureCase.reason), std::string::npos) << what;
    }

    EXPECT_EQ(exists("country12.sav"), failureCase.fileKept);
    if (failureCase.fileKept) {
        EXPECT_EQ(readFile("country12.sav"), original);
    }
    EXPECT_EQ(exists("country12.sav.new"), failureCase.rewrittenCopyKept);
    if (failureCase.rewrittenCopyKept) {
        EXPECT_EQ(readFile("country12.sav.new"), rewritten);
    }
    // The start text stands; the result text never comes.
    EXPECT_EQ(sink.texts, std::vector<std::string>{"start:country12.sav ..."});
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedRewrite, ::testing::ValuesIn(kFailureCases),
                         [](const auto& each) { return std::string(each.param.name); });

class ReadOnlyCountryFile : public testsupport::InTemporaryFolder {};

// The sweep finds out before it writes anything: no copy, no file changed, the file named.
TEST_F(ReadOnlyCountryFile, StopsTheSweepBeforeAnyCopy) {
    const std::string original =
        text(join({club(1, {{109, "34"}}), player({{7, "34"}, {108, "3"}})}));
    writeFile("country34.sav", original);
    std::filesystem::permissions("country34.sav", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    RecordingSink sink;
    try {
        rewriter::SweepCountryFiles(platform::realPlatform().files, sink);
        FAIL() << "no error";
    } catch (const rewriter::RewriteError& error) {
        EXPECT_EQ(error.kind(), platform::ErrorKind::readOnly) << error.what();
        EXPECT_NE(std::string(error.what()).find("country34.sav"), std::string::npos);
    }
    EXPECT_EQ(readFile("country34.sav"), original);
    EXPECT_FALSE(exists("country34.sav.new"));
    EXPECT_TRUE(sink.texts.empty()) << "refused before any file is begun";
}

// The open tells its kind itself, so that the advice fits: a read-only file in the way of the
// copy is not ours to delete, and the player is told to clear the attribute.
TEST_F(ReadOnlyCountryFile, ACopyNameTakenByAReadOnlyFileIsToldAsReadOnly) {
    const std::string original = text(join({player({{7, "34"}, {108, "3"}})}));
    writeFile("country12.sav", original);
    writeFile("country12.sav.new", "the player's own");
    std::filesystem::permissions("country12.sav.new", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    RecordingSink sink;
    try {
        rewriter::RewritePlayerIndex(platform::realPlatform().files, "country12.sav", sink);
        FAIL() << "no error";
    } catch (const rewriter::RewriteError& error) {
        EXPECT_EQ(error.kind(), platform::ErrorKind::readOnly) << error.what();
    }
    EXPECT_EQ(readFile("country12.sav"), original);
    EXPECT_EQ(readFile("country12.sav.new"), "the player's own");
}

}  // namespace
