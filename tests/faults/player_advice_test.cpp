// The advice the pair runs follow is read from the programs' own texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/console_texts.h"
#include "player_advice.h"
#include "texts/catalogue.h"

namespace faults {
namespace {

struct AdviceCase {
    std::string message;
    // Decides the result only where the message says "start it"; a program named outright is taken
    // from the text.
    Start writtenBy;
    std::vector<Start> starts;
};

// The catalogue's texts are read as they stand, so a rewording that startsAdvised no longer
// understands fails here. The literal sentences add forms such as "it", a verb with no known name
// behind it, and "Restart", whose "start" follows a letter.
TEST(PlayerAdvice, NamesTheStartsInTheOrderTheMessageGivesThem) {
    const AdviceCase cases[] = {
        {texts::say(texts::Text::startInstallAgain), Start::install, {Start::install}},
        {texts::say(texts::Text::uninstallGoingOnForInstaller),
         Start::install,
         {Start::uninstaller, Start::install}},
        {texts::say(texts::Text::korvelCutOff),
         Start::uninstaller,
         {Start::korvel, Start::uninstaller}},
        {installer::classic_texts::kHowToUninstall, Start::install, {Start::uninstaller}},
        {"Its copies are deleted; start korvel again to rewrite the files.",
         Start::korvel,
         {Start::korvel}},
        {"Close any program that shows it, then start it again.",
         Start::uninstaller,
         {Start::uninstaller}},
        // No program named: nothing to start; "restart" is no start.
        {texts::say(texts::Text::nothingChanged), Start::install, {}},
        {"Give your user the right, or start the program as administrator.", Start::korvel, {}},
        {"Restart pellox_06.exe", Start::korvel, {}},
    };
    for (const AdviceCase& c : cases) {
        // Vectors compare by order and length, so a start found twice or out of turn fails too.
        // EXPECT lets the remaining messages be tried, and the text shows which one failed.
        EXPECT_EQ(startsAdvised(c.message, c.writtenBy), c.starts) << c.message;
    }
}

}  // namespace
}  // namespace faults
