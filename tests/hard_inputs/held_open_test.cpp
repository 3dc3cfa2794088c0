// A game file held open by another program, as the game itself or a virus scanner may hold it:
// Windows then refuses to move, rename or read it. Each run must name the file and lose nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hard_input_game.h"
#include "samplegame/sample_game.h"

namespace hardinputs {
namespace {

// Opens the file with no sharing at all for as long as it lives.
class HeldOpen {
  public:
    explicit HeldOpen(const std::string& path)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() { release(); }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void release() {
        if (held()) {
            CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }

  private:
    HANDLE handle_;
};

struct HeldCase {
    const char* file;                   // relative to the game folder
    bool korvel;                        // which program runs: the tool, or the installer
    std::vector<std::string> mentions;  // on standard error
};
void PrintTo(const HeldCase& c, std::ostream* out) {
    *out << c.file;
}

class HeldOpenFile : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldOpenFile, IsNamedAndNothingIsLost) {
    const HardInputGame game;
    const Snapshot before = game.snapshot();
    HeldOpen holder(game.path(GetParam().file));
    ASSERT_TRUE(holder.held());

    expectClearResult(GetParam().korvel ? game.korvel() : game.install(), 1, GetParam().mentions);
    holder.release();
    if (GetParam().korvel) {
        // All or nothing: no file changed; once the file is free, one more run is a clean one.
        EXPECT_EQ(samplegame::describeDifferences(before, game.snapshot()), "");
        expectClearResult(game.korvel(), 0, {});
        EXPECT_EQ(
            samplegame::describeDifferences(afterCleanRun(&HardInputGame::korvel), game.snapshot()),
            "");
    } else {
        expectNothingLost(before, installedForms(), game.snapshot());
    }
}

INSTANTIATE_TEST_SUITE_P(
    HardInputs, HeldOpenFile,
    ::testing::Values(HeldCase{"art_01.big", false, {"art_01.big"}},
                      HeldCase{"database/country34.sav", false, {"database\\country34.sav"}},
                      HeldCase{"database/country5.sav", true, {"country5.sav", "Close the game"}}),
    [](const auto& test) { return testName(test.param.file); });

}  // namespace
}  // namespace hardinputs
