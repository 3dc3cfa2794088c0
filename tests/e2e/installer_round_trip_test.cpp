// An installation and its undoing on a generated game folder, as a user runs them: the swap
// takes effect, a second start is refused, and "/uninstall" gives back every byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exitstatus/exit_status.h"
#include "installer_e2e_folder.h"
#include "samplegame/sample_game.h"

namespace {

// Printed on installation only: the output of the uninstall run below must not contain its first
// word.
const std::string kNotice =
    "ATTENTION: Before installing new database updates or game updates you have to uninstall this "
    "patch by executing the file \"Pellox-UnInstall.exe\". Otherwise your database will be "
    "corrupt. After installing the updates this patch can be installed again.\r\n\r\n";
const std::string kPleaseWait = "This will take some time. Please wait until the window closes...";
const std::string kAlreadyInstalled =
    "Patch is already installed. Aborting installation.\r\nTo uninstall the patch please execute "
    "the file \"Pellox-UnInstall.exe\".\r\n";

// Splits at \r\n and drops the separators. A final \r\n adds no empty line: "a\r\nb\r\n" gives "a"
// and "b". Without a final \r\n, end is npos, substr stops at the end of the text and the loop
// finishes.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// The first line at which an entry with this name starts.
std::size_t entryStart(const std::vector<std::string>& lines, const std::string& name) {
    for (std::size_t i = 0; i < lines.size(); i += 6) {
        if (lines[i].rfind(name, 0) == 0) {
            return i;
        }
    }
    // Not found is reported as lines.size(), which exchangedList tests before it indexes.
    return lines.size();
}

// The sample list with the two six-line entries exchanged.
std::string exchangedList(const std::string& list) {
    std::vector<std::string> lines = splitLines(list);
    const std::size_t sanMarino = entryStart(lines, "San Marino");
    const std::size_t niederlande = entryStart(lines, "Niederlande");
    // A fatal ASSERT needs a function that returns void, so a missing name is only recorded here
    // and the loop below then swaps nothing.
    EXPECT_LT(sanMarino, lines.size());
    EXPECT_LT(niederlande, lines.size());
    for (std::size_t i = 0; i < 6 && sanMarino < lines.size() && niederlande < lines.size(); ++i) {
        std::swap(lines[sanMarino + i], lines[niederlande + i]);
    }
    std::string text;
    // Every line gets a \r\n, so the result has the length of the input only if the list ended
    // with one.
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

TEST(InstallerRoundTrip, InstallThenUninstallGivesTheFolderBack) {
    installer_e2e::GameFolder game("installer-round-trip");
    samplegame::Options options;
    options.seed = 6;
    options.artArchiveBytes = 16 * 1024;
    samplegame::generateGameFolder(game.path().string(), options);
    // Taken before the installer first runs but with its program already in the folder, so that
    // file is part of both sides of the last comparison.
    const auto original = samplegame::snapshotFolder(game.path().string());
    const std::string list = game.read("database/countries.sav");

    // Install.
    const platform::ChildResult install = game.runInstaller({});
    ASSERT_TRUE(install.started);
    EXPECT_EQ(install.exitCode, 0) << install.standardError;
    EXPECT_EQ(install.standardError, "");
    // rfind with position 0 can match only at the start, so nothing may be printed before the
    // notice.
    EXPECT_EQ(install.standardOutput.rfind(kNotice + kPleaseWait + ".", 0), 0u)
        << install.standardOutput.substr(0, 600);
    // The editor runs after the clean-up; its end is followed by a line end, then the pause.
    EXPECT_NE(install.standardOutput.find("editor started with -master\r\n\r\nPress any key"),
              std::string::npos)
        << install.standardOutput;

    ASSERT_TRUE(game.exists("quenvar_06.dontdelete"));
    EXPECT_EQ(game.read("quenvar_06.dontdelete"), "");
    EXPECT_EQ(game.read("database/countries.sav"), exchangedList(list));
    const std::string results = game.read("script/Results.txt");
    // The \r\n on both sides makes these two searches match whole lines: "141 ; Netherlands" would
    // not pass.
    EXPECT_NE(results.find("\r\n41 ; Netherlands\t1\r\n"), std::string::npos);
    EXPECT_NE(results.find("\r\n34 ; San_Marino\r\n"), std::string::npos);
    for (const char* gone :
         {"database/bak", "art_01.bak", "art_02.bak", "art_03.bak", "script/Results.bak"}) {
        EXPECT_FALSE(game.exists(gone)) << gone;
    }
    // The refused second start is measured against this installed state, not against the original.
    const auto installed = samplegame::snapshotFolder(game.path().string());

    // A second start is refused and changes nothing.
    const platform::ChildResult again = game.runInstaller({});
    EXPECT_EQ(again.exitCode, exitstatus::kRefused);
    EXPECT_EQ(again.standardOutput.rfind(kAlreadyInstalled, 0), 0u) << again.standardOutput;
    EXPECT_EQ(samplegame::describeDifferences(installed,
                                              samplegame::snapshotFolder(game.path().string())),
              "");

    // Uninstall, as the uninstaller starts it: only the uninstaller file must be there.
    game.write("Pellox-UnInstall.exe", "");
    const platform::ChildResult uninstall = game.runInstaller({"/uninstall"});
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.standardError;
    EXPECT_EQ(uninstall.standardError, "");
    EXPECT_EQ(uninstall.standardOutput.find("ATTENTION"), std::string::npos);
    const std::size_t wait = uninstall.standardOutput.find(kPleaseWait + ".");
    ASSERT_NE(wait, std::string::npos) << uninstall.standardOutput;
    // Each search starts where the previous one matched, so the waiting text, the editor's start
    // and the key prompt must come in this order.
    const std::size_t editorAgain =
        uninstall.standardOutput.find("editor started with -master", wait);
    ASSERT_NE(editorAgain, std::string::npos) << uninstall.standardOutput;
    EXPECT_NE(uninstall.standardOutput.find("Press any key", editorAgain), std::string::npos);
    EXPECT_FALSE(game.exists("quenvar_06.dontdelete"));

    auto restored = samplegame::snapshotFolder(game.path().string());
    // The test added this file after the original snapshot, so it has to go before the two are
    // compared.
    restored.erase("Pellox-UnInstall.exe");
    EXPECT_EQ(samplegame::describeDifferences(original, restored), "");
}

}  // namespace
