// Every journal a program finds in the game folder is input from outside: damaged, cut short,
// foreign, from another version or another program. For each, the program that reads it changes
// nothing, in the folder or outside it, says which journal it left and ends with exit status 3;
// one it cannot read ends every program the same way: named with the reason, exit status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "exitstatus/exit_status.h"
#include "filenames/shared_names.h"
#include "installer/run_installer.h"
#include "installer/run_plan.h"
#include "installer/run_undo.h"
#include "journal/journal.h"
#include "journal/journal_file.h"
#include "platform/hidden_form.h"
#include "platform/platform.h"
#include "rewriter/country_file_rewriter.h"
#include "rewriter/sweep_record.h"
#include "samplegame/sample_game.h"
#include "tests/support/file_contents.h"
#include "tests/support/recording_console.h"
#include "tests/support/temporary_folder.h"
#include "tool/run_korvel.h"
#include "uninstaller/application.h"

namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

constexpr char kVictim[] = "victim's own bytes";

// The programs run no command but the installer's closing "pause", start no program and no
// batch file when they refuse a journal.
class RefusingProcesses : public platform::Processes {
  public:
    int runCommand(const std::string& commandLine) override {
        EXPECT_EQ(commandLine, "pause");
        return 0;
    }
    platform::ConsoleProgramEnd runInNewConsoleAndWait(const std::string& commandLine,
                                                       const std::string&) override {
        ADD_FAILURE() << "started " << commandLine;
        return {platform::Status::failure("not in this test"), 1};
    }
    platform::Status startBatchFileDetached(const std::string& batchFile, void*) override {
        ADD_FAILURE() << "started " << batchFile;
        return platform::Status::failure("not in this test");
    }
    std::string ownExecutableFolder() override { return (fs::current_path() / "").string(); }
};

class EndingForm : public platform::HiddenForm {
  public:
    void setCaption(const std::string& text) override { caption_ = text; }
    std::string caption() const override { return caption_; }
    void setCloseHandler(std::function<void()> onClose) override { onClose_ = std::move(onClose); }
    // Needs a handler set before: calling an empty std::function throws.
    void close() override { onClose_(); }
    void* windowHandle() const override { return const_cast<EndingForm*>(this); }
    void requestEnd() override { ended_ = true; }
    bool endRequested() const override { return ended_; }
    void runMessageLoop() override {}

  private:
    std::string caption_ = "Form1";
    std::function<void()> onClose_;
    bool ended_ = false;
};

enum class Program { installer, korvel, uninstaller };

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The plan of a real run of each program in the sample game, as its journal holds it.
std::vector<std::string> installerPlan() {
    installer::RecordedRun run;
    run.backupFolderIsOurs = true;
    run.backups = installer::plannedBackups();
    return journal::planLines(installer::planJournal(run));
}

std::vector<std::string> countryFileNames() {
    std::vector<std::string> names;
    for (int n = 1; n <= 3; ++n) {
        names.push_back("country" + std::to_string(n) + ".sav");
    }
    return names;
}

// Both korvel and the uninstaller sweep the country files; program says in whose name the plan is
// made.
std::vector<std::string> sweepPlan(const std::string& program) {
    return journal::planLines(rewriter::sweep_record::Plan(program, countryFileNames()));
}

// Written out by hand, so a change of the journal's form has to be made here too. It must end with
// "planned", because withLine and withoutPlanLine take the last line for the plan's end.
std::vector<std::string> uninstallerPlan() {
    return {"pellox journal 1", "program Pellox-UnInstall", "child pellox_06.run",
            "child country_sweep.run", "planned"};
}

// Where each program works: the installer and the uninstaller in the game folder, korvel in
// its database folder beside the country files. The victim lies beside the game folder.
struct ProgramSetting {
    std::string journal;
    std::string folder;      // inside the game folder
    std::string victimPath;  // the victim, relative to `folder`, written with backslashes
    std::vector<std::string> plan;
};

ProgramSetting settingOf(Program program) {
    switch (program) {
        case Program::installer:
            return {filenames::kInstallerRecord, ".", "..\\outside\\victim.txt", installerPlan()};
        case Program::korvel:
            return {filenames::kCountrySweepRecord, "database", "..\\..\\outside\\victim.txt",
                    sweepPlan(rewriter::kKorvelProgram)};
        case Program::uninstaller:
            break;
    }
    return {filenames::kUninstallerRecord, ".", "..\\outside\\victim.txt", uninstallerPlan()};
}

// The plan with a line put in before its plan line, and the run marked committed, so that a
// program trusting it would act on it.
std::string withLine(const std::vector<std::string>& plan, const std::string& line) {
    // The plan must not be empty: end() - 1 is its end line. A plan of "a", "planned" becomes "a",
    // line, "planned" and the mark, so the added line is part of the plan and is not refused
    // merely for coming after its end.
    std::vector<std::string> lines = plan;
    lines.insert(lines.end() - 1, line);
    lines.push_back(journal::markLine(journal::kCommitted));
    return joined(lines);
}

std::string withoutPlanLine(const std::vector<std::string>& plan) {
    return joined(std::vector<std::string>(plan.begin(), plan.end() - 1));
}

// Adds the committed mark itself, so plan comes without it. With a space as end the whole journal
// is one line that has no CR LF after it.
std::string withLineEnds(const std::vector<std::string>& plan, const std::string& end) {
    std::string text;
    for (const std::string& line : plan) {
        text += line + end;
    }
    return text + journal::markLine(journal::kCommitted) + end;
}

std::string cutShort(const std::vector<std::string>& plan) {
    const std::string whole = joined(plan);
    // Half of the bytes, rounded down, wherever that falls within a line. The plan's end line
    // stands last, so this half does not reach it.
    return whole.substr(0, whole.size() / 2);
}

std::string huge(const std::vector<std::string>& plan) {
    std::string text = joined(plan);
    while (text.size() <= journal::kMaxJournalBytes) {
        text += journal::markLine(journal::kCommitted) + "\r\n";
    }
    return text;
}

std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// What a run of the program cut off midway leaves beside its journal, in the program's folder.
void writeSideFilesOfACutOffRun(Program program) {
    switch (program) {
        case Program::installer: {
            // The first three backups made; their live files half rewritten.
            for (std::size_t i = 0; i < 3; ++i) {
                const installer::PlannedBackup& backup = installer::plannedBackups()[i];
                const std::string live = withSlashes(backup.live);
                fs::copy_file(live, withSlashes(backup.backup));
                testsupport::writeFile(live, "half rewritten");
            }
            return;
        }
        case Program::korvel:
            // Every copy complete, the first file already replaced.
            for (const std::string& name : countryFileNames()) {
                testsupport::writeFile(name + ".new", "rewritten " + name);
            }
            fs::rename("country1.sav.new", "country1.sav");
            return;
        case Program::uninstaller:
            // Past the installer's complete uninstall, its own sweep committed and half done.
            fs::remove("quenvar_06.dontdelete");
            testsupport::writeFile(filenames::kCountrySweepRecord,
                                   withLineEnds(sweepPlan(rewriter::kUninstallerProgram), "\r\n"));
            for (const std::string& name : countryFileNames()) {
                testsupport::writeFile(name + ".new", "rewritten " + name);
            }
            return;
    }
}

// A sample game of one club with one player per country, and a stand-in for its editor.
samplegame::Options smallGame(unsigned seed, const std::string& editor) {
    samplegame::Options options;
    options.seed = seed;
    options.artArchiveBytes = 4096;
    options.clubsPerCountry = 1;
    options.playersPerClub = 1;
    options.editorProgram = editor;
    testsupport::writeFile(editor, "editor");
    return options;
}

// Everything under `root` but the programs' lock files.
Snapshot withoutLocks(const std::string& root) {
    Snapshot all = samplegame::snapshotFolder(root);
    for (auto each = all.begin(); each != all.end();) {
        const std::string& path = each->first;
        const bool lock = path.size() > 5 && path.compare(path.size() - 5, 5, ".lock") == 0;
        each = lock ? all.erase(each) : std::next(each);
    }
    return all;
}

struct RecordCase {
    const char* name;
    std::function<std::string(const ProgramSetting&, const std::string& absoluteVictim)> journal;
    bool sideFilesOfACutOffRun = false;
    bool unreadable = false;  // a folder at the journal's name: no program can read it
};

// Found by GoogleTest through the namespace of its argument; without it the parameter of a failing
// test would be printed as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

std::string sideLine(const ProgramSetting& setting, const std::string& live,
                     const std::string& side) {
    // Each program's own kind of side file: the installer's hold old content, a sweep's new.
    const bool sweep = setting.journal == filenames::kCountrySweepRecord;
    return (sweep ? "side new " : "side old ") + live + " -> " + side;
}

std::string aLiveFile(const ProgramSetting& setting) {
    return setting.journal == filenames::kCountrySweepRecord ? "country1.sav" : "art_01.big";
}

const RecordCase kRecordCases[] = {
    {"SideOutsideTheFolder",
     [](const ProgramSetting& s, const std::string&) {
         return withLine(s.plan, sideLine(s, aLiveFile(s), s.victimPath));
     }},
    {"AbsoluteSide",
     [](const ProgramSetting& s, const std::string& victim) {
         return withLine(s.plan, sideLine(s, aLiveFile(s), victim));
     }},
    {"LiveFileOutsideTheFolder",
     [](const ProgramSetting& s, const std::string&) {
         return withLine(s.plan, sideLine(s, s.victimPath, aLiveFile(s) + ".new"));
     }},
    // Two game files paired: a program trusting it deletes one of them.
    {"PairOfGameFiles",
     [](const ProgramSetting& s, const std::string&) {
         return s.journal == filenames::kCountrySweepRecord
                    ? withLine(s.plan, sideLine(s, "country1.sav", "country2.sav"))
                    : withLine(s.plan, sideLine(s, "database\\countries.sav", "art_01.big"));
     }},
    {"MissingEnd",
     [](const ProgramSetting& s, const std::string&) { return withoutPlanLine(s.plan); }, true},
    {"StrippedLineEnds",
     [](const ProgramSetting& s, const std::string&) { return withLineEnds(s.plan, "\n"); }, true},
    {"AllOnOneLine",
     [](const ProgramSetting& s, const std::string&) { return withLineEnds(s.plan, " "); }, true},
    {"CutShort", [](const ProgramSetting& s, const std::string&) { return cutShort(s.plan); },
     true},
    // Not one complete line: taken for a journal cut short, it would be deleted as ours.
    {"TextWithoutALineEnd",
     [](const ProgramSetting&, const std::string&) { return std::string("hello world\n"); }},
    {"Binary",
     [](const ProgramSetting&, const std::string&) {
         return std::string("MZ\x90\0\x03\0\0\0\x04\0\r\n\xff\xff\0\0\xb8\r\n", 19);
     }},
    {"Huge", [](const ProgramSetting& s, const std::string&) { return huge(s.plan); }},
    // Each gets the journal of another of the programs, complete and committed.
    {"AnotherProgramsJournal",
     [](const ProgramSetting& s, const std::string&) {
         return s.journal == filenames::kInstallerRecord
                    ? withLineEnds(sweepPlan(rewriter::kKorvelProgram), "\r\n")
                    : withLineEnds(installerPlan(), "\r\n");
     }},
    {"Unreadable", [](const ProgramSetting&, const std::string&) { return std::string(); }, false,
     true},
    {"UnreadableBesideACutOffRun",
     [](const ProgramSetting&, const std::string&) { return std::string(); }, true, true},
    {"OlderVersion",
     [](const ProgramSetting& s, const std::string&) {
         if (s.journal == filenames::kInstallerRecord) {
             return "pellox_06 run record 1\r\nbackup art_01.big -> " + s.victimPath +
                    "\r\ncomplete\r\n";
         }
         if (s.journal == filenames::kCountrySweepRecord) {
             return "country files rewritten by korvel.exe\r\ncountry1.sav\r\n" + s.victimPath +
                    "\r\n";
         }
         return "delete " + s.victimPath + "\r\n";
     }},
};

class RecordsAsInput : public testing::TestWithParam<std::tuple<Program, RecordCase>> {
  protected:
    static void SetUpTestSuite() {
        pristine_ = std::make_unique<testsupport::TemporaryFolder>("records-pristine");
        samplegame::Options options = smallGame(18, pristine_->file("editor stand-in"));
        options.withPatchArtFiles = true;
        samplegame::generateGameFolder(pristine_->file("game"), options);
    }
    static void TearDownTestSuite() { pristine_.reset(); }

    void SetUp() override {
        fs::copy(pristine_->file("game"), game(), fs::copy_options::recursive);
        testsupport::writeFile(victim(), kVictim);
        // What the uninstaller finds in a patched game: the marker, the programs, and country
        // files of its own sweep beside them.
        if (program() == Program::uninstaller) {
            testsupport::writeFile(game() + "/quenvar_06.dontdelete", "");
            testsupport::writeFile(game() + "/pellox_06.exe", "installer");
            testsupport::writeFile(game() + "/Pellox-UnInstall.exe", "uninstaller");
            for (const std::string& name : countryFileNames()) {
                testsupport::writeFile(game() + "/" + name, "country file " + name);
            }
        }
        // Kept so that TearDown can go back before root_ is destroyed; otherwise the process would
        // still stand in this test's folder.
        previous_ = fs::current_path();
        fs::current_path(fs::path(game()) / setting().folder);
    }
    void TearDown() override { fs::current_path(previous_); }

    Program program() const { return std::get<0>(GetParam()); }
    ProgramSetting setting() const { return settingOf(program()); }
    std::string game() const { return root_.file("game"); }
    std::string victim() const { return root_.file("outside/victim.txt"); }

    // The game folder and the folder beside it, without the programs' lock files.
    Snapshot everything() const { return withoutLocks(root_.path()); }

    int run() {
        platform::Platform system{platform::realPlatform().files, processes_, console_};
        switch (program()) {
            case Program::installer: {
                // argv takes char*, so the name needs an array that may be written to; the null
                // after it ends the list as it does in main.
                char name[] = "pellox_06.exe";
                char* argv[] = {name, nullptr};
                return installer::runInstallerProgram(1, argv, system);
            }
            case Program::korvel:
                return korvel::RunKorvel(system, {"-run"});
            case Program::uninstaller:
                break;
        }
        console_.windowless = true;
        EndingForm form;
        return uninstaller::runUninstallerApplication(system, form);
    }

    std::string said() const {
        // The programs may speak on the output, on the error stream or through messages, so the
        // journal's name is looked for in all three.
        std::string all = console_.output + console_.errors;
        for (const std::string& message : console_.messages) {
            all += message;
        }
        return all;
    }

  private:
    static std::unique_ptr<testsupport::TemporaryFolder> pristine_;
    testsupport::TemporaryFolder root_{"records"};
    fs::path previous_;
    RefusingProcesses processes_;
    testsupport::RecordingConsole console_;
};

std::unique_ptr<testsupport::TemporaryFolder> RecordsAsInput::pristine_;

TEST_P(RecordsAsInput, ChangesNothingAndSaysWhichJournalItLeft) {
    const ProgramSetting s = setting();
    const RecordCase& c = std::get<1>(GetParam());
    if (c.sideFilesOfACutOffRun) {
        writeSideFilesOfACutOffRun(program());
    }
    const std::string absoluteVictim = victim();
    if (c.unreadable) {
        fs::create_directory(s.journal);
    } else {
        testsupport::writeFile(s.journal, c.journal(s, absoluteVictim));
    }
    const Snapshot before = everything();

    const int status = run();

    EXPECT_EQ(samplegame::describeDifferences(before, everything()), "");
    EXPECT_EQ(testsupport::readFile(absoluteVictim), kVictim);
    EXPECT_EQ(status, c.unreadable ? exitstatus::kFailed : exitstatus::kRefused);
    EXPECT_NE(said().find(s.journal), std::string::npos) << said();
    if (c.unreadable) {
        EXPECT_NE(said().find(s.journal + ": is there but cannot be read"), std::string::npos)
            << said();
        EXPECT_NE(said().find(" again"), std::string::npos) << said();
    }
}

std::string programName(Program program) {
    switch (program) {
        case Program::installer:
            return "Installer";
        case Program::korvel:
            return "Korvel";
        case Program::uninstaller:
            break;
    }
    return "Uninstaller";
}

INSTANTIATE_TEST_SUITE_P(Journals, RecordsAsInput,
                         testing::Combine(testing::Values(Program::installer, Program::korvel,
                                                          Program::uninstaller),
                                          testing::ValuesIn(kRecordCases)),
                         [](const auto& each) {
                             // Gives names such as KorvelCutShort. GoogleTest allows only letters,
                             // digits and underscores here and needs each name to be unique, so a
                             // new case needs a name of its own.
                             return programName(std::get<0>(each.param)) +
                                    std::get<1>(each.param).name;
                         });

// korvel in the database folder and the programs in the game folder above it change the same
// country files: a run of one there, cut off, makes a new run of the other refuse, changing
// nothing; putting a program's own journal right never waits for the other's.
class ProgramsSideBySide : public testing::Test {
  protected:
    void SetUp() override {
        samplegame::generateGameFolder(game(), smallGame(19, root_.file("editor stand-in")));
        previous_ = fs::current_path();
    }
    void TearDown() override { fs::current_path(previous_); }

    std::string game() const { return root_.file("game"); }

    Snapshot everything() const { return withoutLocks(root_.path()); }

    int runInstaller() {
        fs::current_path(game());
        platform::Platform system{platform::realPlatform().files, processes_, console_};
        char name[] = "pellox_06.exe";
        char* argv[] = {name, nullptr};
        return installer::runInstallerProgram(1, argv, system);
    }

    int runKorvel() {
        fs::current_path(fs::path(game()) / "database");
        platform::Platform system{platform::realPlatform().files, processes_, console_};
        return korvel::RunKorvel(system, {"-run"});
    }

    // What the program said, its lines joined as one: the console wraps them.
    std::string said() const {
        std::string all = console_.output + console_.errors;
        std::replace(all.begin(), all.end(), '\r', ' ');
        std::replace(all.begin(), all.end(), '\n', ' ');
        all.erase(std::unique(all.begin(), all.end(),
                              [](char a, char b) { return a == ' ' && b == ' '; }),
                  all.end());
        return all;
    }

  private:
    testsupport::TemporaryFolder root_{"side-by-side"};
    fs::path previous_;
    RefusingProcesses processes_;
    testsupport::RecordingConsole console_;
};

TEST_F(ProgramsSideBySide, TheInstallerWaitsForKorvelCutOffInTheDatabaseFolder) {
    testsupport::writeFile(game() + "/database/country_sweep.run",
                           joined(sweepPlan(rewriter::kKorvelProgram)));
    const Snapshot before = everything();

    EXPECT_EQ(runInstaller(), exitstatus::kRefused);

    EXPECT_EQ(samplegame::describeDifferences(before, everything()), "");
    EXPECT_NE(said().find("database\\country_sweep.run"), std::string::npos) << said();
    EXPECT_NE(said().find("Start korvel.exe in the database folder"), std::string::npos) << said();
}

TEST_F(ProgramsSideBySide, KorvelWaitsForARunCutOffInTheGameFolderAbove) {
    const struct {
        const char* journal;
        std::string text;
        const char* program;
    } cases[] = {
        {filenames::kInstallerRecord, joined(installerPlan()), "start pellox_06.exe there"},
        {filenames::kUninstallerRecord, joined(uninstallerPlan()),
         "start Pellox-UnInstall.exe there"},
    };
    for (const auto& c : cases) {
        testsupport::writeFile(game() + "/" + c.journal, c.text);
        const Snapshot before = everything();

        EXPECT_EQ(runKorvel(), exitstatus::kRefused) << c.journal;

        EXPECT_EQ(samplegame::describeDifferences(before, everything()), "") << c.journal;
        EXPECT_NE(said().find(c.program), std::string::npos) << said();
        fs::remove(game() + "/" + c.journal);
    }
}

TEST_F(ProgramsSideBySide, KorvelPutsItsOwnJournalRightWhateverIsAbove) {
    testsupport::writeFile(game() + "/" + filenames::kInstallerRecord, joined(installerPlan()));
    // Cut off while its plan was written: nothing of the run is in the folder.
    const std::string cutShort = joined(sweepPlan(rewriter::kKorvelProgram));
    testsupport::writeFile(game() + "/database/country_sweep.run",
                           cutShort.substr(0, cutShort.size() / 2));

    EXPECT_EQ(runKorvel(), exitstatus::kRecovered) << said();

    EXPECT_FALSE(fs::exists(game() + "/database/country_sweep.run"));
    EXPECT_TRUE(fs::exists(game() + "/" + filenames::kInstallerRecord));
}

}  // namespace
