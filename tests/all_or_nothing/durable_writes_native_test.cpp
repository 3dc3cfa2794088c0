// Durability seen from outside the programs: each real program runs under strace, and the calls
// the system saw must put on the disk what the run relies on, in time:
// - every file the run writes is flushed (fsync or fdatasync) after each write, before it is
//   renamed into place and before the journal's next line or the journal's removal, which rely
//   on it;
// - every line of a journal is flushed before the run changes anything else;
// - every folder whose names the run changed is flushed before the journal is deleted, the
//   journal's own folder right after;
// - a journal's folder is flushed after the journal is made, before the run changes anything
//   else, and after the journal is deleted.
// The fault runs cannot see this: their simulated power cut counts a flush done once the program
// asks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/program_runs.h"
#include "tests/support/small_game.h"
#include "tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// What the trace tells, one call at a time, paths absolute.
struct Call {
    enum Kind { write, flush, create, rename, remove, makeFolder } kind;
    std::string path;
    std::string to;  // rename: the new path
};

std::string absolute(const std::string& folder, const std::string& path) {
    return fs::path(path.empty() || path[0] != '/' ? folder + "/" + path : path)
        .lexically_normal()
        .string();
}

// The quoted paths of a call's arguments, each made absolute against the folder named before it
// ("AT_FDCWD</folder>, ") or the run's own folder.
std::vector<std::string> quotedPaths(const std::string& arguments, const std::string& folder) {
    std::vector<std::string> paths;
    for (std::size_t open = arguments.find('"'); open != std::string::npos;) {
        const std::size_t close = arguments.find('"', open + 1);
        if (close == std::string::npos) {
            break;
        }
        std::string base = folder;
        const std::size_t before = arguments.rfind(">, ", open);
        const std::size_t named = arguments.rfind("AT_FDCWD<", open);
        if (before != std::string::npos && before + 3 == open && named != std::string::npos) {
            base = arguments.substr(named + 9, before - named - 9);
        }
        paths.push_back(absolute(base, arguments.substr(open + 1, close - open - 1)));
        open = arguments.find('"', close + 1);
    }
    return paths;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A call strace splits because another thread or process ran meanwhile ("<pid> fsync(4</f>
// <unfinished ...>", later "<pid> <... fsync resumed>) = 0") as one line, where it ended: a
// flush counts once it has returned. Empty while the call has not ended yet.
std::string joinedAtItsEnd(const std::string& line, std::map<std::string, std::string>& started) {
    static const std::string kUnfinished = " <unfinished ...>";
    static const std::string kResumed = " resumed>";
    // strace pads a short pid with spaces.
    const std::string pid = line.substr(0, line.find(' '));
    const std::size_t call = line.find_first_not_of(' ', pid.size());
    if (endsWith(line, kUnfinished)) {
        started[pid] = line.substr(0, line.size() - kUnfinished.size());
        return "";
    }
    const std::size_t resumed = line.find(kResumed);
    if (call == std::string::npos || line.compare(call, 5, "<... ") != 0 ||
        resumed == std::string::npos) {
        return line;
    }
    const auto found = started.find(pid);
    if (found == started.end()) {
        return "";
    }
    std::string whole = found->second + line.substr(resumed + kResumed.size());
    started.erase(found);
    return whole;
}

// The successful file calls of every process of the run, in order, each where it ended.
std::vector<Call> readTrace(const std::string& traceFile, const std::string& folder) {
    std::vector<Call> calls;
    std::map<std::string, std::string> started;
    std::ifstream trace(traceFile);
    for (std::string traced; std::getline(trace, traced);) {
        const std::string line = joinedAtItsEnd(traced, started);
        // "<pid> <call>(<arguments>) = <result>", strace padding before the result.
        const std::size_t name = line.find_first_not_of(' ', line.find(' '));
        const std::size_t open = line.find('(', name);
        const std::size_t result = line.rfind(" = ");
        if (name == std::string::npos || open == std::string::npos || result == std::string::npos ||
            result < open || line.compare(result + 3, 2, "-1") == 0) {
            continue;
        }
        const std::string call = line.substr(name, open - name);
        const std::string arguments = line.substr(open + 1, result - open - 1);
        const std::vector<std::string> paths = quotedPaths(arguments, folder);
        if (call == "write" || call == "pwrite64" || call == "fsync" || call == "fdatasync") {
            // The descriptor, decorated with its path: "4</folder/file>".
            const std::size_t from = arguments.find('<');
            const std::size_t to = arguments.find('>', from);
            if (from == std::string::npos || to == std::string::npos ||
                from > arguments.find(',')) {
                continue;
            }
            const bool flush = call == "fsync" || call == "fdatasync";
            calls.push_back(
                {flush ? Call::flush : Call::write, arguments.substr(from + 1, to - from - 1), ""});
        } else if (call == "openat" && paths.size() == 1) {
            if (arguments.find("O_CREAT") != std::string::npos) {
                calls.push_back({Call::create, paths[0], ""});
            }
        } else if (call.rfind("rename", 0) == 0 && paths.size() == 2) {
            calls.push_back({Call::rename, paths[0], paths[1]});
        } else if ((call.rfind("unlink", 0) == 0 || call == "rmdir") && paths.size() == 1) {
            calls.push_back({Call::remove, paths[0], ""});
        } else if (call.rfind("mkdir", 0) == 0 && paths.size() == 1) {
            calls.push_back({Call::makeFolder, paths[0], ""});
        }
    }
    return calls;
}

bool isJournal(const std::string& path) {
    return endsWith(path, ".run");
}

// Files of the run that nothing relies on after a power cut: the locks, the installer's note to
// the uninstaller that started it, the uninstaller's self-deleting batch file.
bool reliedOn(const std::string& path, const std::string& folder) {
    return path.rfind(folder + "/", 0) == 0 && !endsWith(path, ".lock") &&
           !endsWith(path, "/pellox_06.err") && !endsWith(path, "/del_Pellox-UnInstall.bat");
}

// A change to the folder other than to `journal` itself.
bool changesAnotherFile(const Call& call, const std::string& journal, const std::string& folder) {
    switch (call.kind) {
        case Call::flush:
            return false;
        case Call::rename:
        case Call::remove:
        case Call::makeFolder:
            return call.path != journal;
        case Call::create:
        case Call::write:
            break;
    }
    return call.path != journal && reliedOn(call.path, folder);
}

std::size_t nextFlushOf(const std::vector<Call>& calls, std::size_t from, const std::string& path) {
    for (std::size_t i = from; i < calls.size(); ++i) {
        if (calls[i].kind == Call::flush && calls[i].path == path) {
            return i;
        }
    }
    return calls.size();
}

std::string parentOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

// A file written anew at a name the run had set aside already, and then set aside itself before
// anything relies on it: undoing the run puts back the earlier backup over it, and going on
// rewrites it from the cache, so its content is never needed from the disk.
bool setAsideOnceMore(const std::vector<Call>& calls, std::size_t written, std::size_t reliedOnAt) {
    const std::string& path = calls[written].path;
    if (reliedOnAt == calls.size() || calls[reliedOnAt].kind != Call::rename ||
        calls[reliedOnAt].path != path) {
        return false;
    }
    for (std::size_t earlier = 0; earlier < written; ++earlier) {
        if (calls[earlier].kind == Call::rename && calls[earlier].path == path) {
            return true;
        }
    }
    return false;
}

bool isInsideOrIs(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

// The folders whose names changed since each was last flushed, as the calls go by.
class FoldersNotFlushed {
  public:
    explicit FoldersNotFlushed(const std::string& folder) : folder_(folder) {}
    void see(const Call& call) {
        switch (call.kind) {
            case Call::flush:
                changed_.erase(call.path);
                return;
            case Call::create:
                if (reliedOn(call.path, folder_)) {
                    changed_.insert(parentOf(call.path));
                }
                return;
            case Call::rename:
                changed_.insert(parentOf(call.path));
                changed_.insert(parentOf(call.to));
                return;
            case Call::makeFolder:
                changed_.insert(parentOf(call.path));
                return;
            case Call::remove:
                // A folder removed takes its own names along with its parent's.
                for (auto at = changed_.begin(); at != changed_.end();) {
                    at = isInsideOrIs(*at, call.path) ? changed_.erase(at) : std::next(at);
                }
                if (reliedOn(call.path, folder_)) {
                    changed_.insert(parentOf(call.path));
                }
                return;
            case Call::write:
                return;
        }
    }
    // Every folder changed and not flushed, but `except`.
    std::vector<std::string> besides(const std::string& except) const {
        std::vector<std::string> left;
        for (const std::string& folder : changed_) {
            if (folder != except) {
                left.push_back(folder);
            }
        }
        return left;
    }

  private:
    std::string folder_;
    std::set<std::string> changed_;
};

std::vector<std::string> durabilityProblems(const std::vector<Call>& calls,
                                            const std::string& folder) {
    std::vector<std::string> problems;
    FoldersNotFlushed notFlushed(folder);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& call = calls[i];
        const std::string where = " (call " + std::to_string(i) + ")";
        if (call.kind == Call::remove && isJournal(call.path)) {
            // A journal deleted ends its run: every name the run changed must be on the disk by
            // then. The journal's own folder is flushed after its deletion, with its name.
            for (const std::string& left : notFlushed.besides(parentOf(call.path))) {
                problems.push_back(call.path + ": deleted while the names of " + left +
                                   " were not flushed" + where);
            }
        }
        notFlushed.see(call);
        if (call.kind == Call::write && isJournal(call.path)) {
            // The journal's line before the change it allows.
            std::size_t change = i + 1;
            while (change < calls.size() && !changesAnotherFile(calls[change], call.path, folder)) {
                ++change;
            }
            if (nextFlushOf(calls, i + 1, call.path) >= change) {
                problems.push_back(call.path + ": a line not flushed before the next change" +
                                   where);
            }
        } else if (call.kind == Call::write && reliedOn(call.path, folder)) {
            // The file before the journal's next word and before it is renamed into place.
            std::size_t reliedOnAt = calls.size();
            for (std::size_t next = i + 1; next < calls.size() && reliedOnAt == calls.size();
                 ++next) {
                const Call& later = calls[next];
                const bool journalWord = isJournal(later.path) &&
                                         (later.kind == Call::write || later.kind == Call::remove);
                const bool movedIntoPlace = later.kind == Call::rename && later.path == call.path;
                reliedOnAt = journalWord || movedIntoPlace ? next : reliedOnAt;
            }
            const std::size_t flushed = nextFlushOf(calls, i + 1, call.path);
            if ((flushed == calls.size() || flushed > reliedOnAt) &&
                !setAsideOnceMore(calls, i, reliedOnAt)) {
                problems.push_back(call.path + ": written, not flushed before it is relied on" +
                                   where);
            }
        } else if (call.kind == Call::create && isJournal(call.path)) {
            std::size_t change = i + 1;
            while (change < calls.size() && !changesAnotherFile(calls[change], call.path, folder)) {
                ++change;
            }
            if (nextFlushOf(calls, i + 1, parentOf(call.path)) >= change) {
                problems.push_back(call.path +
                                   ": made, its folder not flushed before the next "
                                   "change" +
                                   where);
            }
        } else if (call.kind == Call::remove && isJournal(call.path)) {
            if (nextFlushOf(calls, i + 1, parentOf(call.path)) == calls.size()) {
                problems.push_back(call.path + ": deleted, its folder never flushed" + where);
            }
        }
    }
    return problems;
}

class DurableWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* candidate : {"/usr/bin/strace", "/bin/strace"}) {
            if (fs::exists(candidate)) {
                strace_ = candidate;
            }
        }
        if (strace_.empty()) {
            GTEST_SKIP() << "strace is not installed (scripts/install_packages.sh installs it)";
        }
        // LeakSanitizer cannot run under a tracer.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        testsupport::writeSmallGame(game(), 21, 1, true);
        // The country files korvel and the uninstaller's sweep rewrite, beside the game's.
        testsupport::copyCountryFilesInto(game(), game());
        for (const char* program : {"pellox_06.exe", "Pellox-UnInstall.exe", "korvel.exe"}) {
            testsupport::copyProgramInto(game(), program);
        }
    }
    std::string game() const { return folder_.path() + "/game"; }

    // Runs `program` of the game folder under strace; returns what the trace shows wrong.
    std::vector<std::string> traced(const std::string& program,
                                    const std::vector<std::string>& arguments, int expectedStatus) {
        const std::string traceFile = folder_.path() + "/" + program + ".trace";
        std::vector<std::string> command = {
            "-f",
            "-qq",
            "-y",
            "-o",
            traceFile,
            "-e",
            "trace=openat,write,pwrite64,fsync,fdatasync,rename,renameat,renameat2,unlink,"
            "unlinkat,rmdir,mkdir,mkdirat",
            "--",
            game() + "/" + program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const platform::ChildResult run =
            platform::runProgramCapturing(strace_, command, game(), testsupport::emptyInputFile());
        EXPECT_EQ(run.exitCode, expectedStatus) << run.standardError;
        const std::vector<Call> calls = readTrace(traceFile, fs::canonical(game()).string());
        // The trace shows the run's journal made and deleted, and flushes: the checks bite.
        const auto seen = [&](Call::Kind kind, bool journal) {
            return std::any_of(calls.begin(), calls.end(), [&](const Call& call) {
                return call.kind == kind && isJournal(call.path) == journal;
            });
        };
        EXPECT_TRUE(seen(Call::create, true) && seen(Call::remove, true))
            << program << ": no journal made and deleted in the trace";
        EXPECT_TRUE(seen(Call::write, false) && seen(Call::flush, false))
            << program << ": no file written and flushed in the trace";
        return durabilityProblems(calls, fs::canonical(game()).string());
    }

    testsupport::TemporaryFolder folder_;
    std::string strace_;
};

TEST_F(DurableWrites, InstallKorvelAndUninstallPutWhatTheyRelyOnOnTheDisk) {
    for (const auto& [program, arguments] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"pellox_06.exe", {}}, {"korvel.exe", {"-run"}}, {"Pellox-UnInstall.exe", {}}}) {
        const std::vector<std::string> problems = traced(program, arguments, 0);
        EXPECT_TRUE(problems.empty())
            << program << ": " << problems.size() << " problems, first " << problems.front();
    }
}

}  // namespace
