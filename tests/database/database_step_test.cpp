#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "database_folder.h"
#include "installer/installer_context.h"
#include "installer/steps.h"
#include "path_faults.h"
#include "platform/platform.h"

namespace database_tests {
namespace {

// Keeps the two output streams apart, so a test can count progress dots in one and require the
// other to be empty. Reading a line fails, as at the end of input, so nothing can wait for a key.
class RecordingConsole : public platform::Console {
  public:
    void write(std::string_view text) override { out.append(text); }
    void writeError(std::string_view text) override { err.append(text); }
    bool readLine(std::string&) override { return false; }
    void showMessage(const std::string&) override {}

    std::string out;
    std::string err;
};

// Understands exactly the interpreter's "move <from> <to>" and records every command line, so
// the step's command lines can be checked without 208 starts of the interpreter (a second each
// under Wine); the end-to-end tests run them through the real one.
class MovingProcesses : public platform::Processes {
  public:
    explicit MovingProcesses(platform::FileSystem& files) : files_(files) {}

    int runCommand(const std::string& commandLine) override {
        // Recorded before any return below, so moves left undone and moves tried again appear in
        // the list as well.
        commands.push_back(commandLine);
        if (movesLeftUndone > 0) {
            --movesLeftUndone;  // as an interpreter that failed to start would leave it
            return 1;
        }
        std::istringstream words(commandLine);
        std::string verb, from, to, extra;
        words >> verb >> from >> to;
        // Words are split at white space, so a path with a space in it would give a fourth word
        // and be reported as unexpected.
        if (verb != "move" || from.empty() || to.empty() || (words >> extra)) {
            ADD_FAILURE() << "unexpected command line: " << commandLine;
            return 1;
        }
        // The rename goes through the file system the step itself uses. A missing source gives 1,
        // the failure status the step sees.
        return files_.renameFile(from, to) ? 0 : 1;
    }
    platform::ConsoleProgramEnd runInNewConsoleAndWait(const std::string&,
                                                       const std::string&) override {
        // The step has no reason to open a console; if it did, it would be given a failure.
        return {platform::Status::failure("not expected here"), 0};
    }
    void startBatchFileDetached(const std::string&, void*) override {}
    std::string ownExecutableFolder() override { return {}; }

    std::vector<std::string> commands;
    int movesLeftUndone = 0;  // the first this many command lines do nothing

  private:
    platform::FileSystem& files_;
};

// Relative to the game folder and with forward slashes, while the step's command lines and backup
// records use backslashes.
std::string live(int n) {
    return "database/country" + std::to_string(n) + ".sav";
}
std::string bak(const std::string& name) {
    return "database/bak/" + name;
}

// What every country file holds after one complete step.
std::string installed(int n) {
    // Countries 34 and 41 trade their lines, but the quoted value stays with the file: country 34
    // starts with its own lines and "22", and ends with country 41's lines and still "22". The
    // last argument, true, asks for the swept form.
    if (n == 34) {
        return withCrLf(pairCountryLines(41, "22", true));
    }
    if (n == 41) {
        return withCrLf(pairCountryLines(34, "29", true));
    }
    return withCrLf(countryLines(n, true));
}

// The step prints one dot for each file it handles in each part: 2 for the exchange and 206 for
// the sweep, 208 in all, also when some of them fail.
std::size_t dots(const std::string& out) {
    return static_cast<std::size_t>(std::count(out.begin(), out.end(), '.'));
}

// The members are declared in the order they depend on each other, since they are destroyed in
// reverse: processes holds a reference to files and must go first.
struct StepRun {
    RecordingConsole console;
    std::unique_ptr<PathFaultFileSystem> files;
    std::unique_ptr<MovingProcesses> processes;
    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<installer::InstallerContext> context;

    // The step has already ended when the constructor returns. Faults therefore have to come in as
    // a function, called before the step starts; an empty one plans none.
    explicit StepRun(const std::function<void(PathFaultFileSystem&)>& planFaults = {},
                     int movesLeftUndone = 0) {
        files = std::make_unique<PathFaultFileSystem>(platform::realPlatform().files);
        if (planFaults) {
            planFaults(*files);
        }
        // Given the same file system as the step, so moves and direct reads and writes act on the
        // same files under the same faults.
        processes = std::make_unique<MovingProcesses>(*files);
        processes->movesLeftUndone = movesLeftUndone;
        platform.reset(new platform::Platform{*files, *processes, console});
        context = std::make_unique<installer::InstallerContext>(*platform);
        installer::exchangeCountryDatabases(*context);
    }

    // nullopt when the backup is not recorded.
    std::optional<bool> recordComplete(const std::string& backup) const {
        // Callers pass bak() paths, while the records hold backslashes:
        // "database/bak/country5.sav" is looked up as "database\bak\country5.sav".
        std::string path = backup;
        std::replace(path.begin(), path.end(), '/', '\\');
        for (const installer::BackupRecord& record : context->backups) {
            if (record.path == path) {
                // The flag speaks of the file written from this backup. In the exchange that is
                // the other country's file: the record of country 41's backup tells whether
                // country 34 was written completely.
                return record.liveFileComplete;
            }
        }
        return std::nullopt;
    }
};

TEST(DatabaseStep, ExchangesAndSweepsEveryFile) {
    TemporaryGameFolder folder("install");
    folder.writeCountryFiles(withLf);
    writeFile(live(200), "");  // an empty source gives an empty file
    StepRun run;
    const installer::InstallerContext& context = *run.context;

    EXPECT_FALSE(context.failed);
    EXPECT_EQ(run.console.err, "");
    // One dot for each of the 2 exchanged and 206 swept files.
    EXPECT_EQ(run.console.out, std::string(208, '.'));
    for (int n = 1; n <= 206; ++n) {
        EXPECT_EQ(readFile(live(n)), n == 200 ? "" : installed(n)) << live(n);
    }
    // The exchange moves the originals aside unread, so these backups keep their LF line ends.
    EXPECT_EQ(readFile(bak("country34.sav")), withLf(pairCountryLines(34, "22", false)));
    EXPECT_EQ(readFile(bak("country41.sav")), withLf(pairCountryLines(41, "29", false)));
    // The sweep finds files the exchange has just written, so its own backups of the pair hold the
    // traded lines, already with CRLF but not yet swept.
    EXPECT_EQ(readFile(bak("country34_tmp.sav")), withCrLf(pairCountryLines(41, "22", false)));
    EXPECT_EQ(readFile(bak("country41_tmp.sav")), withCrLf(pairCountryLines(34, "29", false)));
    EXPECT_EQ(readFile(bak("country35.sav")), withLf(countryLines(35, false)));
    // Countries 34 and 41 have two backups each and the other 204 countries one: 4 + 204 = 208.
    ASSERT_EQ(context.backups.size(), 208u);
    for (const installer::BackupRecord& record : context.backups) {
        EXPECT_TRUE(record.liveFileComplete) << record.path;
    }
}

TEST(DatabaseStep, IssuesTheMoveCommandLinesInOrder) {
    TemporaryGameFolder folder("commands");
    folder.writeCountryFiles(withLf, {1, 34, 35, 41, 206});  // the others are tried all the same
    StepRun run;
    const std::vector<std::string>& commands = run.processes->commands;
    // Only five files exist, yet there are 208 command lines: a missing file is tried once and not
    // again.
    ASSERT_EQ(commands.size(), 208u);
    EXPECT_EQ(commands[0], "move database\\country34.sav database\\bak\\country34.sav");
    EXPECT_EQ(commands[1], "move database\\country41.sav database\\bak\\country41.sav");
    // After the two exchange moves, the sweep's move for country n stands at index n + 1: country
    // 1 at 2, country 206 at 207.
    EXPECT_EQ(commands[2], "move database\\country1.sav database\\bak\\country1.sav");
    // The exchange already uses country34.sav in the backup folder, so the sweep's backup needs
    // the _tmp name or it would collide with the original.
    EXPECT_EQ(commands[35], "move database\\country34.sav database\\bak\\country34_tmp.sav");
    EXPECT_EQ(commands[36], "move database\\country35.sav database\\bak\\country35.sav");
    EXPECT_EQ(commands[42], "move database\\country41.sav database\\bak\\country41_tmp.sav");
    EXPECT_EQ(commands[207], "move database\\country206.sav database\\bak\\country206.sav");
}

TEST(DatabaseStep, ASecondRunGivesBackEveryByte) {
    TemporaryGameFolder folder("twice");
    // The step writes CRLF, so only files that start with CRLF can come back byte for byte; with
    // LF the line ends would differ.
    folder.writeCountryFiles(withCrLf);
    std::map<int, std::optional<std::string>> before;
    for (int n = 1; n <= 206; ++n) {
        before[n] = readFile(live(n));
    }
    {
        StepRun install;
        ASSERT_FALSE(install.context->failed) << install.console.err;
    }
    // Shows that the first run did change the file; otherwise a step that did nothing would pass
    // the comparison below.
    EXPECT_EQ(readFile(live(34)), installed(34));
    // The second run needs an empty backup folder: a country34.sav left there stops the exchange,
    // as the staleExchangeBackup case shows.
    std::filesystem::remove_all("database/bak");  // what the clean-up does
    std::filesystem::create_directory("database/bak");
    StepRun uninstall;
    EXPECT_FALSE(uninstall.context->failed) << uninstall.console.err;
    for (int n = 1; n <= 206; ++n) {
        EXPECT_EQ(readFile(live(n)), before[n]) << live(n);
    }
}

// One way the step can be kept from doing its work, and where every byte must be afterwards.
struct FailureCase {
    // Also names the temporary folder and the test itself, so it must be unique and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::function<void()> prepare;  // in the game folder, before the step
    std::function<void(PathFaultFileSystem&)> faults;
    std::vector<std::string> reported;                        // texts standard error must hold
    std::map<std::string, std::optional<std::string>> files;  // nullopt: must not exist
    // True when the file written from the backup is complete, false when it is not and the backup
    // must be kept.
    std::map<std::string, std::optional<bool>> records;       // nullopt: must not be recorded
};

// GoogleTest finds this by its name and argument types; without it a failing case would be printed
// as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class DatabaseStepFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(DatabaseStepFailure, ReportsItAndKeepsEveryByte) {
    const FailureCase& c = GetParam();
    // The relative paths of live() and bak() need the game folder as the current one, so this
    // comes before prepare and the step.
    TemporaryGameFolder folder(c.name);
    // Only the files the cases look at: the others are reported missing and left alone, which
    // keeps these runs short under Wine.
    folder.writeCountryFiles(withLf, {5, 7, 9, 10, 11, 12, 34, 41, 100});
    if (c.prepare) {
        c.prepare();
    }
    StepRun run(c.faults);

    EXPECT_TRUE(run.context->failed);
    // A file that fails still gets its dot, so the count stays at 208 in each case.
    EXPECT_EQ(dots(run.console.out), 208u);
    for (const std::string& text : c.reported) {
        EXPECT_NE(run.console.err.find(text), std::string::npos)
            << "\"" << text << "\" missing from: " << run.console.err;
    }
    for (const auto& [path, content] : c.files) {
        // Reading gives nullopt for a missing file, so one comparison checks both content and
        // absence.
        EXPECT_EQ(readFile(path), content) << path;
    }
    for (const auto& [path, complete] : c.records) {
        EXPECT_EQ(run.recordComplete(path), complete) << path;
    }
    // The rest of the run went on.
    EXPECT_EQ(readFile(live(100)), installed(100));
}

// A backup the step did not make: reading back this same text shows that it was not overwritten.
const std::string kStale = "left by an earlier run\r\n";

// The content writeCountryFiles(withLf) gives a file before the step: its own lines, unswept, with
// LF.
std::string original(int n) {
    return withLf(n == 34   ? pairCountryLines(34, "22", false)
                  : n == 41 ? pairCountryLines(41, "29", false)
                            : countryLines(n, false));
}
// For countries 34 and 41 only, as any number other than 34 gives country 41's lines. It is what
// they hold when the exchange is given up but the sweep still runs: their own lines, swept, with
// CRLF.
std::string sweptOnly(int n) {
    return withCrLf(n == 34 ? pairCountryLines(34, "22", true) : pairCountryLines(41, "29", true));
}

// A move that did not happen is tried three times in all before it counts as failed.
TEST(DatabaseStep, AMoveThatDidNotHappenIsTriedAgain) {
    // With 2 moves left undone the third try succeeds and nothing is reported; with 3 the tries
    // are used up and the exchange is given up.
    for (const int undone : {2, 3}) {
        TemporaryGameFolder folder("retry" + std::to_string(undone));
        folder.writeCountryFiles(withLf);
        StepRun run({}, undone);
        const std::vector<std::string>& commands = run.processes->commands;
        // Stops here if there are fewer than three command lines, since the loop below indexes
        // them.
        ASSERT_GE(commands.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(commands[i], "move database\\country34.sav database\\bak\\country34.sav");
        }
        if (undone == 2) {
            EXPECT_EQ(run.console.err, "");
            EXPECT_EQ(readFile(live(34)), installed(34));
            EXPECT_EQ(readFile(live(41)), installed(41));
        } else {
            EXPECT_NE(run.console.err.find("database\\country34.sav: could not be set aside"),
                      std::string::npos)
                << run.console.err;
            // Country 34 never left its place, so country 41 is not exchanged either: both keep
            // their own lines and are only swept.
            EXPECT_EQ(readFile(live(34)), sweptOnly(34));
            EXPECT_EQ(readFile(live(41)), sweptOnly(41));
        }
    }
}

// Each case gives its name, preparation, faults, expected messages, files and records, in that
// order. The messages must match the step's own spelling of paths: forward slashes when writing
// the exchanged files fails, backslashes when a move or the sweep fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseStepFailure,
    testing::Values(
        // Country 34 goes back to its place and gets only the sweep; 41 stays missing.
        FailureCase{"country41Missing",
                    [] { std::filesystem::remove(live(41)); },
                    {},
                    {"database\\country41.sav: could not be set aside", "the file is missing"},
                    {{live(34), sweptOnly(34)},
                     {live(41), std::nullopt},
                     {bak("country34.sav"), std::nullopt},
                     {bak("country34_tmp.sav"), original(34)}},
                    {{bak("country34.sav"), std::nullopt}, {bak("country34_tmp.sav"), true}}},
        FailureCase{"staleExchangeBackup",
                    [] { writeFile(bak("country34.sav"), kStale); },
                    {},
                    {"database\\bak\\country34.sav already exists"},
                    {{bak("country34.sav"), kStale},
                     {bak("country41.sav"), std::nullopt},
                     {live(34), sweptOnly(34)},
                     {live(41), sweptOnly(41)}},
                    {{bak("country34.sav"), std::nullopt}, {bak("country41.sav"), std::nullopt}}},
        FailureCase{"staleSweepBackup",
                    [] { writeFile(bak("country5.sav"), kStale); },
                    {},
                    {"database\\country5.sav: could not be set aside"},
                    {{bak("country5.sav"), kStale}, {live(5), original(5)}},
                    {{bak("country5.sav"), std::nullopt}}},
        // Country 41's content is then only in its backup, which must stay.
        FailureCase{"passATargetCannotBeCreated",
                    {},
                    [](PathFaultFileSystem& files) { files.plan(live(34), Fault::openForWriting); },
                    {"database/country34.sav: could not be written: injected fault"},
                    {{bak("country41.sav"), original(41)},
                     {bak("country34.sav"), original(34)},
                     {live(41), installed(41)},
                     {live(34), std::nullopt}},
                    {{bak("country41.sav"), false}, {bak("country34.sav"), true}}},
        FailureCase{
            "passBSourceCannotBeRead",
            {},
            [](PathFaultFileSystem& files) { files.plan(bak("country34.sav"), Fault::read); },
            {"database/country41.sav: was not written completely: reading "
             "database/bak/country34.sav failed: injected fault"},
            {{bak("country34.sav"), original(34)}, {live(34), installed(34)}},
            {{bak("country34.sav"), false}, {bak("country41.sav"), true}}},
        FailureCase{"passASourceCannotBeOpened",
                    {},
                    [](PathFaultFileSystem& files) {
                        // Country 34 is written from country 41's backup. With that unreadable,
                        // country 34's file is never created, and the false record marks the
                        // backup as one to keep.
                        files.plan(bak("country41.sav"), Fault::openForReading);
                    },
                    {"database/bak/country41.sav: could not be opened"},
                    {{bak("country41.sav"), original(41)}, {live(34), std::nullopt}},
                    {{bak("country41.sav"), false}}},
        // A sweep backup that cannot be read goes back: the live file is as it was.
        FailureCase{"sweepBackupCannotBeOpened",
                    {},
                    [](PathFaultFileSystem& files) {
                        // Nothing has been written yet, so the move can be undone and no record
                        // remains. Once writing has begun, as in sweepWriteFails, the backup stays
                        // and its record says false.
                        files.plan(bak("country9.sav"), Fault::openForReading);
                    },
                    {"database\\country9.sav: left unchanged"},
                    {{live(9), original(9)}, {bak("country9.sav"), std::nullopt}},
                    {{bak("country9.sav"), std::nullopt}}},
        FailureCase{"sweepTargetCannotBeCreated",
                    {},
                    [](PathFaultFileSystem& files) { files.plan(live(10), Fault::openForWriting); },
                    {"database\\country10.sav: left unchanged"},
                    {{live(10), original(10)}, {bak("country10.sav"), std::nullopt}},
                    {{bak("country10.sav"), std::nullopt}}},
        FailureCase{"sweepWriteFails",
                    {},
                    [](PathFaultFileSystem& files) { files.plan(live(7), Fault::write); },
                    {"database\\country7.sav: was not written completely: injected fault",
                     "kept in database\\bak\\country7.sav"},
                    {{bak("country7.sav"), original(7)}},
                    {{bak("country7.sav"), false}}},
        FailureCase{"sweepCloseFails",
                    {},
                    [](PathFaultFileSystem& files) { files.plan(live(11), Fault::close); },
                    {"database\\country11.sav: was not written completely"},
                    {{bak("country11.sav"), original(11)}},
                    {{bak("country11.sav"), false}}},
        FailureCase{
            "sweepReadFails",
            {},
            [](PathFaultFileSystem& files) { files.plan(bak("country12.sav"), Fault::read); },
            {"database\\country12.sav: was not written completely: reading "
             "database\\bak\\country12.sav failed"},
            {{bak("country12.sav"), original(12)}},
            {{bak("country12.sav"), false}}}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace database_tests
