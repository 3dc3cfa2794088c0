// A folder or file the player's user may not change is refused before anything is changed, with
// the rights advice: no step starts, so nothing is moved and nobody waits. Root may change
// anything, so as root the programs run as the user "nobody" (setpriv), over a game folder given
// to that user.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "exitstatus/exit_status.h"
#include "hard_input_game.h"
#include "samplegame/sample_game.h"

namespace hardinputs {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr char kSetpriv[] = "/usr/bin/setpriv";
constexpr char kRightsAdvice[] = "Give your user the right to change";

bool runsAsRoot() {
    return ::geteuid() == 0;
}

void giveTo(const fs::path& path, uid_t user) {
    ASSERT_EQ(::lchown(path.c_str(), user, user), 0) << path;
}

// The whole folder to `nobody`, so that only what a case takes away is missing.
void giveFolderToNobody(const std::string& folder) {
    giveTo(folder, kNobody);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        giveTo(entry.path(), kNobody);
    }
}

// `program` of the folder `folder`, started there as a player would: as "nobody" under root.
platform::ChildResult runAsPlayer(const std::string& folder, const std::string& program,
                                  const std::vector<std::string>& arguments) {
    const std::string path = (fs::path(folder) / program).string();
    if (!runsAsRoot()) {
        return platform::runProgramCapturing(path, arguments, folder,
                                             testsupport::emptyInputFile());
    }
    std::vector<std::string> asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups", path};
    asNobody.insert(asNobody.end(), arguments.begin(), arguments.end());
    return platform::runProgramCapturing(kSetpriv, asNobody, folder, testsupport::emptyInputFile());
}

struct RightsCase {
    const char* name;
    bool needsRoot;  // to give a file to another user
    std::function<void(const HardInputGame&)> takeAway;
    std::vector<std::string> installerNames;  // on standard error
    std::vector<std::string> korvelNames;
};

const RightsCase kRightsCases[] = {
    {"database folder without write permission",
     false,
     [](const HardInputGame& game) { fs::permissions(game.path("database"), fs::perms(0555)); },
     {"database: your user may not make, rename or delete files in this folder: Permission "
      "denied"},
     // Its lock file, made first, meets the folder before the run's own look does.
     {"country_files.lock could not be made: Permission denied. Nothing was changed. " +
      std::string(kRightsAdvice)}},
    {"read-only country file of another user",
     true,
     [](const HardInputGame& game) {
         giveTo(game.path("database/country34.sav"), 0);
         fs::permissions(game.path("database/country34.sav"), fs::perms(0444));
     },
     {"database\\country34.sav: your user may not replace this file: Operation not permitted "
      "(the file is read-only and belongs to another user)"},
     {"country34.sav: cannot be replaced: Operation not permitted (the file is read-only and "
      "belongs to another user). No country file was changed. " +
      std::string(kRightsAdvice)}},
};

void PrintTo(const RightsCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingRight : public ::testing::TestWithParam<RightsCase> {
  protected:
    void SetUp() override {
        if (GetParam().needsRoot && !runsAsRoot()) {
            GTEST_SKIP() << "only root can give a file to another user";
        }
        if (runsAsRoot() && !fs::exists(kSetpriv)) {
            GTEST_SKIP() << "root passes every permission, and " << kSetpriv
                         << " (util-linux) is missing to run the programs as another user";
        }
        testsupport::copyProgramInto(game_.path("database"), "korvel.exe");
        if (runsAsRoot()) {
            giveFolderToNobody(game_.path(""));
        }
        GetParam().takeAway(game_);
        before_ = game_.snapshot();
    }

    void TearDown() override {
        // The folder is removed by this process, which may not be root.
        fs::permissions(game_.path("database"), fs::perms::owner_all, fs::perm_options::add);
    }

    // Refused before anything was changed: the steps never began, no record was made, no byte
    // of the folder differs.
    void expectNothingChanged(const platform::ChildResult& run) {
        EXPECT_EQ(samplegame::describeDifferences(before_, game_.snapshot()), "");
        EXPECT_FALSE(fs::exists(game_.path("pellox_06.run")));
        EXPECT_FALSE(fs::exists(game_.path("database/country_sweep.run")));
        EXPECT_EQ(run.standardError.find("error"), std::string::npos) << run.standardError;
    }

    HardInputGame game_;
    Snapshot before_;
};

TEST_P(MissingRight, RefusesTheInstallBeforeItsFirstStep) {
    const platform::ChildResult run = runAsPlayer(game_.path(""), "pellox_06.exe", {});
    std::vector<std::string> names = GetParam().installerNames;
    names.push_back("Nothing was changed. " + std::string(kRightsAdvice));
    expectClearResult(run, exitstatus::kRefused, names);
    // The first step would have begun with this line.
    EXPECT_EQ(run.standardOutput.find("Please wait"), std::string::npos) << run.standardOutput;
    expectNothingChanged(run);
}

TEST_P(MissingRight, RefusesKorvelBeforeItsFirstCopy) {
    const platform::ChildResult run = runAsPlayer(game_.path("database"), "korvel.exe", {"-run"});
    expectClearResult(run, exitstatus::kFailed, GetParam().korvelNames);
    // A file's copy would have begun with its name and three dots.
    EXPECT_EQ(run.standardOutput.find(" ..."), std::string::npos) << run.standardOutput;
    expectNothingChanged(run);
}

INSTANTIATE_TEST_SUITE_P(HardInputs, MissingRight, ::testing::ValuesIn(kRightsCases),
                         [](const auto& test) { return testName(test.param.name); });

}  // namespace
}  // namespace hardinputs
