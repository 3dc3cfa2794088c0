#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "country_text.h"
#include "failing_file_system.h"
#include "platform/platform.h"
#include "recording_sink.h"
#include "rewriter/country_file_rewriter.h"
#include "temp_folder.h"

namespace {

using namespace country_text;
using Failure = FailingFileSystem::Failure;

// What a failed rewrite leaves: the file as it was (or gone), and the new copy gone or holding
// the complete rewritten text.
struct FailureCase {
    const char* name;
    Failure failure;
    bool fileKept;
    bool rewrittenCopyKept;
    const char* reason;
};

const FailureCase kFailureCases[] = {
    {"NewCopyCannotBeCreated", Failure::CreateCopy, true, false, "injected create failure"},
    {"FileCannotBeOpened", Failure::OpenForReading, true, false, "injected open failure"},
    {"ReadingFailsMidway", Failure::ReadMidway, true, false, "injected read failure"},
    {"WritingFailsMidway", Failure::WriteMidway, true, false, "injected write failure"},
    {"FileCannotBeDeleted", Failure::Delete, true, true, "injected delete failure"},
    {"CopyCannotBeRenamedAfterTheDeletion", Failure::Rename, false, true,
     "injected rename failure"},
};

class FailedRewrite : public InTempFolder, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedRewrite, LeavesNoPartialCopyAndSaysWhichFileAndWhy) {
    const FailureCase& failureCase = GetParam();
    // Over the 1000 bytes that pass before a midway failure.
    const std::string original =
        text(join({player({{7, "34"}, {108, "3"}}), player({{7, "41"}, {108, "3"}}),
                   player({{7, "34"}, {108, "2"}})}),
             "\n");
    ASSERT_GT(original.size(), 2 * FailingFileSystem::kBytesBeforeFailure);
    const std::string rewritten =
        text(join({player({{7, "34"}, {108, "2"}}), player({{7, "41"}, {108, "3"}}),
                   player({{7, "34"}, {108, "2"}})}));
    writeFile("country12.sav", original);

    FailingFileSystem files(platform::realPlatform().files, failureCase.failure, "country12.sav");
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

class ReadOnlyCountryFile : public InTempFolder {};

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
    EXPECT_EQ(sink.texts, std::vector<std::string>{"start:country34.sav ..."});
}

}  // namespace
