#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "journal/journal_file.h"
#include "journal/side_files.h"
#include "platform/platform.h"
#include "tests/support/forwarding_file_system.h"
#include "tests/support/in_temporary_folder.h"
#include "tests/support/path_failing_file_system.h"

namespace {

using journal::Holds;
using journal::Journal;
using journal::Verdict;

// The first line picks the kind of verdict: below this one a bad line gives damaged, while "pellox
// journal 2" gives olderVersion and "[General]" gives foreign.
constexpr char kHeader[] = "pellox journal 1";

// Holds a side file of each kind and a path with a backslash, so a plan made from it exercises the
// program, fact, child and both side lines.
Journal sampleRun() {
    Journal run;
    run.program = "pellox_06";
    run.facts = {"mode install", "marker absent"};
    run.children = {"country_sweep.run"};
    run.sides = {{"art_01.big", "art_01.big.bak", Holds::oldContent},
                 {"database\\Country34.sav", "database\\Country34.sav.new", Holds::newContent}};
    return run;
}

TEST(JournalFormat, PlanLinesReadBackAsThePlan) {
    const Journal plan = sampleRun();
    std::vector<std::string> lines = planLines(plan);
    lines.push_back(journal::markLine(journal::kCommitted));

    Journal read;
    ASSERT_EQ(parseJournal(lines, read), Verdict::ours);
    EXPECT_EQ(read.program, plan.program);
    EXPECT_EQ(read.facts, plan.facts);
    EXPECT_EQ(read.children, plan.children);
    EXPECT_EQ(read.sides, plan.sides);
    EXPECT_TRUE(read.planned);
    EXPECT_EQ(read.reached, std::vector<std::string>{journal::kCommitted});
    EXPECT_TRUE(read.hasReached(journal::kCommitted));
    EXPECT_TRUE(read.hasFact("marker absent"));
}

TEST(JournalFormat, APlanWithoutItsEndLineTellsOfARunThatChangedNothing) {
    std::vector<std::string> lines = planLines(sampleRun());
    // The last line of a plan is "planned". Without it the lines before still parse, but planned
    // stays false, which is how a run cut off while writing its plan is told from one that may
    // have changed files.
    lines.pop_back();
    Journal read;
    ASSERT_EQ(parseJournal(lines, read), Verdict::ours);
    EXPECT_FALSE(read.planned);
    EXPECT_EQ(parseJournal({}, read), Verdict::ours);
    EXPECT_FALSE(read.planned);
}

// A file without one complete line is a journal cut short only if it is the beginning of one.
TEST(JournalFormat, TextWithoutACompleteLineIsOursOnlyAsTheBeginningOfTheFirstLine) {
    const struct {
        std::string unfinished;
        Verdict verdict;
    } cases[] = {
        {"", Verdict::ours},
        {"pellox jour", Verdict::ours},
        {"pellox journal 1\r", Verdict::ours},
        {std::string("pellox jo\0\0\0", 12), Verdict::ours},  // the rest not yet on the disk
        {std::string("\0\0\0\0", 4), Verdict::ours},
        {std::string("pellox jo\0x", 11), Verdict::foreign},
        {"hello world\n", Verdict::foreign},
        {"pellox journal 1\nprogram pellox_06", Verdict::damaged},
        {"pellox journal 2", Verdict::olderVersion},
    };
    for (const auto& c : cases) {
        Journal read;
        EXPECT_EQ(parseJournal({}, read, c.unfinished), c.verdict)
            << testing::PrintToString(c.unfinished);
    }
}

struct PathCase {
    const char* path;
    bool inside;
};

// Dots inside a name are fine, as in "a..b" and ".hidden", but a part made only of dots is
// refused, even "...". So is an empty part, whether from a doubled, leading or trailing separator.
// "C:x" has no slash, yet it is relative to the current folder of drive C and could lead out of
// this one. A CR or LF in a path would split it over two journal lines.
const PathCase kPathCases[] = {
    {"art_01.big", true},
    {"database\\countries.sav", true},
    {"badges/Leagues/x.tga", true},
    {".hidden", true},
    {"a..b", true},
    {"..", false},
    {"a\\..\\b", false},
    {"a/../b", false},
    {"a\\.\\b", false},
    {"...", false},
    {"C:x", false},
    {"C:\\x", false},
    {"\\abs", false},
    {"/abs", false},
    {"\\\\server\\share\\x", false},
    {"", false},
    {".", false},
    {"a\\\\b", false},
    {"a\\", false},
    {"a\tb", false},
    {"a\nb", false},
    {"a\rb", false},
    {"a\x7f", false},
};

TEST(JournalPaths, OnlyRelativePathsInsideTheFolderAreAccepted) {
    for (const PathCase& c : kPathCases) {
        EXPECT_EQ(journal::isPathInsideFolder(c.path), c.inside) << '"' << c.path << '"';
    }
}

struct LinesCase {
    const char* name;
    std::vector<std::string> lines;
    Verdict verdict;
};

// Below the valid first line one bad line is enough for damaged, even when the rest is in order
// and ends with "planned". In the Binary case the length 9 keeps the two zero bytes, where a C
// string would end, and the literal is split after \x7f because the E that follows would be read
// as another hex digit.
const LinesCase kLinesCases[] = {
    {"SideOutsideTheFolder",
     {kHeader, "program pellox_06", "side old art_01.big -> ..\\outside\\victim.txt", "planned"},
     Verdict::damaged},
    {"AbsoluteSide",
     {kHeader, "program pellox_06", "side old art_01.big -> /tmp/victim.txt", "planned"},
     Verdict::damaged},
    {"LiveOutsideTheFolder",
     {kHeader, "program korvel", "side new C:\\victim.txt -> x.new", "planned"},
     Verdict::damaged},
    {"SideWithoutArrow", {kHeader, "program korvel", "side new x.sav x.sav.new"}, Verdict::damaged},
    {"SideIsItsLiveFile", {kHeader, "program korvel", "side new x.sav -> x.sav"}, Verdict::damaged},
    {"EmptySide", {kHeader, "program korvel", "side new x.sav -> "}, Verdict::damaged},
    {"ChildOutsideTheFolder", {kHeader, "program x", "child ..\\x.run"}, Verdict::damaged},
    {"NoProgramLine", {kHeader, "fact a", "planned"}, Verdict::damaged},
    {"EmptyProgram", {kHeader, "program ", "planned"}, Verdict::damaged},
    {"FactWithControlCharacter", {kHeader, "program x", "fact a\x01"}, Verdict::damaged},
    {"UnknownLine", {kHeader, "program x", "delete art_01.big", "planned"}, Verdict::damaged},
    {"PlanLineAfterThePlan",
     {kHeader, "program x", "planned", "side new a -> b"},
     Verdict::damaged},
    {"EmptyMark", {kHeader, "program x", "planned", "reached "}, Verdict::damaged},
    {"OlderInstallerRecord", {"pellox_06 run record 1", "backup a -> b"}, Verdict::olderVersion},
    {"OlderSweepRecord",
     {"country files rewritten by korvel.exe", "Country1.sav"},
     Verdict::olderVersion},
    {"LaterFormat", {"pellox journal 2", "program x"}, Verdict::olderVersion},
    {"Foreign", {"[General]", "Version=3"}, Verdict::foreign},
    {"EmptyFirstLine", {"", "program x"}, Verdict::foreign},
    {"Binary",
     {std::string("\x7f"
                  "ELF\x02\x01\x01\0\0",
                  9)},
     Verdict::foreign},
};

TEST(JournalLines, EveryLineNoRunWritesIsRefused) {
    for (const LinesCase& c : kLinesCases) {
        // A new Journal for each case, so that nothing parsed from one list can show up in the
        // next.
        Journal read;
        EXPECT_EQ(parseJournal(c.lines, read), c.verdict) << c.name;
    }
}

// Counts the bytes every file opened through it hands out.
class CountingFileSystem : public testsupport::ForwardingFileSystem {
  public:
    using ForwardingFileSystem::ForwardingFileSystem;

    // Opens through the base class and wraps the result, so that reads on it are counted. A failed
    // open is passed on as null, with failure as the base class left it.
    std::unique_ptr<platform::InputFile> openForReading(const std::string& path,
                                                        platform::Status* failure) override {
        std::unique_ptr<platform::InputFile> file =
            ForwardingFileSystem::openForReading(path, failure);
        return file == nullptr ? nullptr : std::make_unique<Counting>(std::move(file), bytesRead);
    }

    // Adds up over all files opened until a test sets it to 0. The open files hold a reference to
    // it, so they must not outlive this object.
    std::size_t bytesRead = 0;

  private:
    class Counting : public platform::InputFile {
      public:
        Counting(std::unique_ptr<platform::InputFile> file, std::size_t& count)
            : file_(std::move(file)), count_(count) {}
        std::size_t read(char* buffer, std::size_t size) override {
            const std::size_t got = file_->read(buffer, size);
            count_ += got;
            return got;
        }
        platform::Status status() const override { return file_->status(); }

      private:
        std::unique_ptr<platform::InputFile> file_;
        std::size_t& count_;
    };
};

class JournalReading : public testsupport::InTemporaryFolder {
  protected:
    journal::ReadJournal read() { return journal::readJournal(files, "x.run"); }

    CountingFileSystem files{platform::realPlatform().files};
};

// Puts end after every line, the last one too, because a journal's last line counts only when it
// is ended. An empty end runs all lines together.
std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

TEST_F(JournalReading, NoFileIsNone) {
    EXPECT_EQ(read().found, journal::Found::none);
}

// A journal taken for none would leave its run unfinished for good.
TEST_F(JournalReading, AJournalThatCannotBeLookedAtIsUnreadableNotNone) {
    writeFile("x.run", "pellox journal 1\r\n");
    testsupport::PathFailingFileSystem blind(files);
    blind.fail("x.run", testsupport::PathFault::look);
    const journal::ReadJournal found = journal::readJournal(blind, "x.run");
    EXPECT_EQ(found.found, journal::Found::unreadable);
    EXPECT_FALSE(found.failure.ok);
}

TEST_F(JournalReading, AWholeJournalIsReadWithItsMarks) {
    std::vector<std::string> lines = planLines(sampleRun());
    lines.push_back(journal::markLine(journal::kCommitted));
    writeFile("x.run", joined(lines, "\r\n"));
    const journal::ReadJournal found = read();
    ASSERT_EQ(found.found, journal::Found::read);
    ASSERT_EQ(found.verdict, Verdict::ours);
    EXPECT_EQ(found.journal.sides, sampleRun().sides);
    EXPECT_TRUE(found.journal.hasReached(journal::kCommitted));
}

// A line is complete only with its CR LF: a journal whose last line was cut in the middle tells
// of less than it holds, never of more; one whose line ends were stripped has no complete line,
// and no run writes its first line so.
TEST_F(JournalReading, ALineWithoutItsLineEndDoesNotCount) {
    const std::vector<std::string> lines = planLines(sampleRun());
    const std::string whole = joined(lines, "\r\n");

    writeFile("x.run", whole.substr(0, whole.size() - 1));  // "planned\r"
    journal::ReadJournal found = read();
    ASSERT_EQ(found.verdict, Verdict::ours);
    EXPECT_FALSE(found.journal.planned);
    EXPECT_EQ(found.journal.sides, sampleRun().sides);

    for (const char* stripped : {"\n", ""}) {
        writeFile("x.run", joined(lines, stripped));
        found = read();
        EXPECT_EQ(found.verdict, Verdict::damaged);
        EXPECT_FALSE(found.journal.planned);
        EXPECT_TRUE(found.journal.sides.empty());
    }
}

TEST_F(JournalReading, DamagedOlderAndForeignFilesAreReadButNotTrusted) {
    writeFile("x.run",
              std::string(kHeader) + "\r\nprogram x\r\nside old a -> ..\\b\r\nplanned\r\n");
    EXPECT_EQ(read().verdict, Verdict::damaged);
    writeFile("x.run", "pellox_06 run record 1\r\nbackup a -> b\r\n");
    EXPECT_EQ(read().verdict, Verdict::olderVersion);
    // The length is given because the text starts with a zero byte, where a C string would end.
    // The eight bytes hold one complete line, the four bytes before the first CR LF, and that line
    // is foreign.
    writeFile("x.run", std::string("\0\x01\xff\xfe\r\n\x80\r\n", 8));
    const journal::ReadJournal binary = read();
    EXPECT_EQ(binary.found, journal::Found::read);
    EXPECT_EQ(binary.verdict, Verdict::foreign);
}

// The limit itself is read; one byte more, and no more than the limit and one buffer is read,
// however large the file (a sparse file of 64 MiB).
TEST_F(JournalReading, AFileOverTheLimitIsRefusedWithoutReadingItWhole) {
    // The padding below brings the file to exactly kMaxJournalBytes. It has no line end, so it is
    // only an unfinished last line.
    std::string atLimit = std::string(kHeader) + "\r\nprogram x\r\nplanned\r\n";
    atLimit += std::string(journal::kMaxJournalBytes - atLimit.size(), 'x');
    writeFile("x.run", atLimit);
    EXPECT_EQ(read().found, journal::Found::read);

    writeFile("x.run", atLimit + "x");
    files.bytesRead = 0;
    EXPECT_EQ(read().found, journal::Found::tooLarge);

    std::filesystem::resize_file("x.run", std::uintmax_t{64} << 20);
    // Starts again from 0 so that the bound below covers this one read: the limit plus 64 KiB for
    // the buffer.
    files.bytesRead = 0;
    EXPECT_EQ(read().found, journal::Found::tooLarge);
    EXPECT_LE(files.bytesRead, journal::kMaxJournalBytes + 64 * 1024);
}

class SideFiles : public testsupport::InTemporaryFolder {
  protected:
    // "a" was set aside with its old content; "b" has its new content ready beside it.
    void writeRunCutOff() {
        writeFile("a", "new a");
        writeFile("a.bak", "old a");
        writeFile("b", "old b");
        writeFile("b.new", "new b");
    }

    platform::FileSystem& files = platform::realPlatform().files;
    const std::vector<journal::SideFile> sides{{"a", "a.bak", Holds::oldContent},
                                               {"b", "b.new", Holds::newContent}};
};

TEST_F(SideFiles, RollBackPutsTheOldContentBackAndIsDoneAgainSafely) {
    writeRunCutOff();
    for (int time = 1; time <= 2; ++time) {
        // An empty result means that no step failed. The second time both side files are gone and
        // each such step counts as done, so a rollback that was itself cut off can be started
        // again.
        EXPECT_FALSE(journal::rollBack(files, sides)) << time;
        EXPECT_EQ(readFile("a"), "old a");
        EXPECT_EQ(readFile("b"), "old b");
        EXPECT_FALSE(exists("a.bak"));
        EXPECT_FALSE(exists("b.new"));
    }
}

TEST_F(SideFiles, RollForwardKeepsTheNewContentAndIsDoneAgainSafely) {
    writeRunCutOff();
    // A backup is the run's own file, even when the live file it came from was read-only.
    std::filesystem::permissions("a.bak", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    for (int time = 1; time <= 2; ++time) {
        // The mirror image of rollBack: old content is deleted and new content takes the live
        // name, so a.bak goes and b.new becomes b.
        EXPECT_FALSE(journal::rollForward(files, sides)) << time;
        EXPECT_EQ(readFile("a"), "new a");
        EXPECT_EQ(readFile("b"), "new b");
        EXPECT_FALSE(exists("a.bak"));
        EXPECT_FALSE(exists("b.new"));
    }
}

// A side file already gone is a step done before; a live file gone is one the side file's name
// was taken from.
TEST_F(SideFiles, AMissingSideOrLiveFileIsAStepDoneBefore) {
    writeFile("a", "old a");  // its backup had already taken its name
    writeFile("b.new", "new b");
    EXPECT_FALSE(journal::rollForward(files, sides));
    EXPECT_EQ(readFile("a"), "old a");
    EXPECT_EQ(readFile("b"), "new b");

    writeFile("a.bak", "old a");
    std::filesystem::remove("a");
    EXPECT_FALSE(journal::rollBack(files, sides));
    EXPECT_EQ(readFile("a"), "old a");
    EXPECT_EQ(readFile("b"), "new b");  // no side file of b: its new content stays
}

// A file set aside twice (the installer's countries 34 and 41): the first backup holds the
// oldest content and is put back last, so it wins.
TEST_F(SideFiles, RollBackPutsTheFirstBackupOfAFileSetAsideTwiceBackLast) {
    writeFile("c", "third");
    writeFile("c.bak1", "first");
    writeFile("c.bak2", "second");
    // The list is worked from its end: c.bak2 turns "third" into "second", then c.bak1 turns
    // "second" into "first". Taken from the front, "second" would win.
    EXPECT_FALSE(journal::rollBack(
        files, {{"c", "c.bak1", Holds::oldContent}, {"c", "c.bak2", Holds::oldContent}}));
    EXPECT_EQ(readFile("c"), "first");
    EXPECT_FALSE(exists("c.bak1"));
    EXPECT_FALSE(exists("c.bak2"));
}

// A side file taken for gone would be a step skipped: a look that fails stops the step before it
// changes anything. The live file is not looked at: replacing it needs no look.
TEST_F(SideFiles, ALookThatFailsStopsTheStepAndNamesTheFile) {
    writeRunCutOff();
    testsupport::PathFailingFileSystem blind(files);
    blind.fail("a.bak", testsupport::PathFault::look);
    const std::optional<journal::SideStepFailure> stopped = journal::rollBack(blind, sides);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(journal::pathOf(*stopped), "a.bak");
    EXPECT_EQ(readFile("a"), "new a");
    EXPECT_EQ(readFile("a.bak"), "old a");

    blind.stopFailing("a.bak", testsupport::PathFault::look);
    blind.fail("a", testsupport::PathFault::look);
    EXPECT_FALSE(journal::rollBack(blind, sides));
    EXPECT_EQ(readFile("a"), "old a");
}

TEST_F(SideFiles, AStepThatCannotBeDoneSaysWhichFileAndWhat) {
    writeFile("a.bak", "old a");
    std::filesystem::create_directories("a/inside");  // a folder where the live file should be
    // The live file is deleted before the side file is renamed to its name. A folder with
    // something in it cannot be deleted as a file, so the step stops there and a.bak is still
    // whole.
    const std::optional<journal::SideStepFailure> stopped = journal::takeLiveName(files, sides[0]);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->side, sides[0]);
    EXPECT_EQ(stopped->call, journal::SideStepFailure::Call::deleteLive);
    EXPECT_EQ(readFile("a.bak"), "old a");
}

}  // namespace
