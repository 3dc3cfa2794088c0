// A program started with standard streams closed must not hand their descriptors to the files
// it opens: its console output would land in them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace {

// The probe's exit code, run in `folder` with the given descriptors closed; -1 when it did not
// end normally.
int runProbeWithClosed(const std::vector<int>& closed, const std::string& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(70);
        }
        for (int descriptor : closed) {
            ::close(descriptor);
        }
        ::execl(CLOSED_STREAMS_PROBE, CLOSED_STREAMS_PROBE, static_cast<char*>(nullptr));
        ::_exit(71);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(StandardStreams, ClosedOnesAreNotHandedToTheFilesTheProgramOpens) {
    const std::vector<std::vector<int>> closedSets = {{0}, {1}, {2}, {0, 1, 2}};
    for (const std::vector<int>& closed : closedSets) {
        testsupport::CurrentTemporaryFolder folder;
        const std::string name = "closed " + ::testing::PrintToString(closed);
        EXPECT_EQ(runProbeWithClosed(closed, folder.path().string()), 0) << name;
        EXPECT_EQ(testsupport::readFile(folder.path() / "game.dat"), "data") << name;
    }
}

}  // namespace
