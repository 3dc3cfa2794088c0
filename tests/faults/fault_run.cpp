#include "fault_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "failing_processes.h"
#include "posix/posix_console.h"
#include "posix/shell/shell_host.h"

namespace faults {

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void redirect(int fd, const std::string& path, int flags) {
    const int file = open(path.c_str(), flags, 0644);
    if (file >= 0) {
        dup2(file, fd);
        close(file);
    }
}

// What the parent learns from the child besides its exit status: whether the planned fault
// fired, whether it ended the process, and the calls made by kind.
void writeCounts(const std::string& path, const FaultCounter& counter, bool crashed) {
    std::ofstream counts(path);
    counts << counter.fired() << ' ' << crashed;
    for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
        counts << ' ' << counter.count(static_cast<CallKind>(kind));
    }
}

RunOutcome runAt(const std::string& folder, const std::string& scratch, const FaultPlan& plan,
                 const ProgramRun& program, const StartedProgram* started);

// The started program, run to its end or to its own crash, in a child of the starting run.
platform::ConsoleProgramEnd runStarted(const std::string& folder, const StartedProgram& started,
                                       FaultCounter& counter) {
    const RunOutcome end = runAt(folder, folder + ".started", started.plan, started.run, nullptr);
    if (end.crashed && !started.outlivesTheStartingRun) {
        counter.crashNow();  // the power went for both
    }
    return {platform::Status::success(), static_cast<std::uint32_t>(end.exitStatus)};
}

[[noreturn]] void runChild(const std::string& folder, const FaultPlan& plan,
                           const ProgramRun& program, const std::string& scratch,
                           const StartedProgram* started) {
    if (chdir(folder.c_str()) != 0) {
        _exit(125);
    }
    redirect(0, "/dev/null", O_RDONLY);
    redirect(1, scratch + ".stdout", O_WRONLY | O_CREAT | O_TRUNC);
    redirect(2, scratch + ".stderr", O_WRONLY | O_CREAT | O_TRUNC);

    platform::Platform& real = platform::realPlatform();
    FaultCounter counter(plan);
    counter.onCrash([&] { writeCounts(scratch + ".counts", counter, true); });
    FailingFileSystem files(real.files, counter);
    platform::posix::PosixShellHost host;
    FailingProcesses processes(files, real.console, host, counter);
    if (started != nullptr) {
        processes.standIn(
            [&folder, started, &counter] { return runStarted(folder, *started, counter); },
            started->outlivesTheStartingRun);
    }
    platform::Platform failing{files, processes, real.console};

    const int status = program(failing);
    counter.unsynced().dropKept();
    writeCounts(scratch + ".counts", counter, false);
    _exit(status);
}

RunOutcome runAt(const std::string& folder, const std::string& scratch, const FaultPlan& plan,
                 const ProgramRun& program, const StartedProgram* started) {
    std::remove((scratch + ".counts").c_str());
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        runChild(folder, plan, program, scratch, started);
    }
    RunOutcome outcome;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return outcome;
    }
    outcome.standardError = readWhole(scratch + ".stderr");
    outcome.standardOutput = readWhole(scratch + ".stdout");
    if (!WIFEXITED(status)) {
        outcome.standardError += "(ended by signal " + std::to_string(WTERMSIG(status)) + ")";
        return outcome;  // exit status -1: neither a run's own end nor an injected crash
    }
    outcome.exitStatus = WEXITSTATUS(status);
    // A crash is proven, never inferred: the agreed status, and the planned fault having fired
    // and said so. Any other early end (a failed change of folder, an exit from deep inside)
    // leaves no counts, and counts as an abnormal end.
    std::ifstream counts(scratch + ".counts");
    bool crashed = false;
    if (!(counts >> outcome.faultFired >> crashed)) {
        outcome.standardError += "(ended without a word from the failing layer)";
        outcome.exitStatus = -1;
        return outcome;
    }
    for (std::size_t& count : outcome.counts) {
        counts >> count;
    }
    outcome.crashed = crashed && outcome.faultFired && outcome.exitStatus == kCrashExitStatus;
    if (crashed != outcome.crashed) {
        outcome.standardError += "(a crash without the agreed status)";
        outcome.exitStatus = -1;
    }
    return outcome;
}

}  // namespace

RunOutcome runWithFault(const std::string& folder, const FaultPlan& plan, const ProgramRun& program,
                        const StartedProgram* started) {
    return runAt(folder, folder + ".run", plan, program, started);
}

}  // namespace faults
