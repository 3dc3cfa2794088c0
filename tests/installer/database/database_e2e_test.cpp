// The real installer in a generated game folder, as a user runs it: what it does to the country
// database files, and what it keeps when a file of the swap pair is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "exitstatus/exit_status.h"
#include "installer/country_database_exchange.h"
#include "installer/country_number_sweep.h"
#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/program_runs.h"
#include "tests/support/temporary_folder.h"

namespace {

using Snapshot = std::map<std::string, std::string>;

std::string countryFile(int n) {
    return "database/country" + std::to_string(n) + ".sav";
}

// `bytes` read line by line as the installer reads them, each line rewritten by the rules in
// turn, written back with CR LF. The rules themselves are checked line by line elsewhere; here
// they tell what whole files must hold after a real run.
template <class Rewrite>
std::string rewritten(const std::string& bytes, Rewrite rewrite) {
    std::string out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
        start = end == std::string::npos ? bytes.size() : end + 1;
        if (end != std::string::npos && !line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        rewrite(line);
        out += line + "\r\n";
    }
    return out;
}

// Country n's file after one run, from the original folder.
std::string afterInstall(const Snapshot& original, int n, bool exchanged) {
    installer::CountryNumberLines sweep;
    if (exchanged && (n == 34 || n == 41)) {
        installer::ExchangePassLines pass(n == 34 ? installer::kPassAForms
                                                  : installer::kPassBForms);
        return rewritten(original.at(countryFile(n == 34 ? 41 : 34)), [&](std::string& line) {
            pass.rewrite(line);
            sweep.rewrite(line);
        });
    }
    return rewritten(original.at(countryFile(n)), [&](std::string& line) { sweep.rewrite(line); });
}

samplegame::Options smallDatabase() {
    samplegame::Options options;
    options.seed = 17;
    options.artArchiveBytes = 8 * 1024;
    return options;
}

TEST(DatabaseEndToEnd, InstallExchangesEveryCountryFileAndUninstallGivesBackEveryByte) {
    testsupport::TemporaryFolder game;
    samplegame::generateGameFolder(game.path(), smallDatabase());
    testsupport::copyProgramInto(game.path(), "pellox_06.exe");
    const Snapshot original = samplegame::snapshotFolder(game.path());

    const platform::ChildResult install = testsupport::runIn(game.path(), "pellox_06.exe");
    ASSERT_TRUE(install.started);
    EXPECT_EQ(install.exitCode, 0);
    EXPECT_EQ(install.standardError, "");
    Snapshot installed = samplegame::snapshotFolder(game.path());
    for (int n = 1; n <= 206; ++n) {
        EXPECT_EQ(installed[countryFile(n)], afterInstall(original, n, true)) << countryFile(n);
    }
    EXPECT_EQ(installed.count("database/bak/"), 0u) << "the backup folder is left";

    testsupport::writeFile(game.file("Pellox-UnInstall.exe"), "");
    const platform::ChildResult uninstall =
        testsupport::runIn(game.path(), "pellox_06.exe", {"/uninstall"});
    EXPECT_EQ(uninstall.exitCode, 0);
    EXPECT_EQ(uninstall.standardError, "");
    Snapshot restored = samplegame::snapshotFolder(game.path());
    restored.erase("Pellox-UnInstall.exe");
    EXPECT_EQ(samplegame::describeDifferences(original, restored), "");
}

TEST(DatabaseEndToEnd, WithoutCountry41NothingIsExchangedAndNoByteIsLost) {
    testsupport::TemporaryFolder game;
    samplegame::generateGameFolder(game.path(), smallDatabase());
    testsupport::copyProgramInto(game.path(), "pellox_06.exe");
    std::filesystem::remove(game.file(countryFile(41)));
    const Snapshot original = samplegame::snapshotFolder(game.path());

    const platform::ChildResult install = testsupport::runIn(game.path(), "pellox_06.exe");
    ASSERT_TRUE(install.started);
    EXPECT_EQ(install.exitCode, exitstatus::kCompletedWithWarnings);
    EXPECT_NE(install.standardError.find("warning: database\\country41.sav: is missing"),
              std::string::npos)
        << install.standardError;

    Snapshot installed = samplegame::snapshotFolder(game.path());
    EXPECT_EQ(installed.count(countryFile(41)), 0u);
    for (int n = 1; n <= 206; ++n) {
        if (n != 41) {
            EXPECT_EQ(installed[countryFile(n)], afterInstall(original, n, false))
                << countryFile(n);
        }
    }
    // Every backup was spare, so the clean-up removed them all.
    EXPECT_EQ(installed.count("database/bak/"), 0u);
}

}  // namespace
