// The advice the pair runs follow is read from the programs' own texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/console_texts.h"
#include "player_advice.h"
#include "uninstaller/uninstall_messages.h"

namespace faults {
namespace {

struct AdviceCase {
    std::string message;
    Start writtenBy;
    std::vector<Start> starts;
};

TEST(PlayerAdvice, NamesTheStartsInTheOrderTheMessageGivesThem) {
    const AdviceCase cases[] = {
        {installer::texts::kStartInstallAgain, Start::install, {Start::install}},
        {installer::texts::kUninstallGoingOn, Start::install, {Start::uninstaller, Start::install}},
        {uninstaller::messages::kKorvelCutOff,
         Start::uninstaller,
         {Start::korvel, Start::uninstaller}},
        {installer::texts::kHowToUninstall, Start::install, {Start::uninstaller}},
        {"Its copies are deleted; start korvel again to rewrite the files.",
         Start::korvel,
         {Start::korvel}},
        {"Close any program that shows it, then start it again.",
         Start::uninstaller,
         {Start::uninstaller}},
        // No program named: nothing to start; "restart" is no start.
        {installer::texts::kNothingChanged, Start::install, {}},
        {"Give your user the right, or start the program as administrator.", Start::korvel, {}},
        {"Restart pellox_06.exe", Start::korvel, {}},
    };
    for (const AdviceCase& c : cases) {
        EXPECT_EQ(startsAdvised(c.message, c.writtenBy), c.starts) << c.message;
    }
}

}  // namespace
}  // namespace faults
