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

[[noreturn]] void runChild(const std::string& folder, const FaultPlan& plan,
                           const ProgramRun& program, const std::string& scratch) {
    if (chdir(folder.c_str()) != 0) {
        _exit(125);
    }
    redirect(0, "/dev/null", O_RDONLY);
    redirect(1, "/dev/null", O_WRONLY);
    redirect(2, scratch + ".stderr", O_WRONLY | O_CREAT | O_TRUNC);

    platform::Platform& real = platform::realPlatform();
    FaultCounter counter(plan);
    FailingFileSystem files(real.files, counter);
    platform::posix::PosixShellHost host;
    FailingProcesses processes(files, real.console, host, counter);
    platform::Platform failing{files, processes, real.console};

    const int status = program(failing);

    std::ofstream counts(scratch + ".counts");
    counts << counter.fired();
    for (std::size_t kind = 0; kind < kCallKinds; ++kind) {
        counts << ' ' << counter.count(static_cast<CallKind>(kind));
    }
    counts.close();
    _exit(status);
}

}  // namespace

RunOutcome runWithFault(const std::string& folder, const FaultPlan& plan,
                        const ProgramRun& program) {
    const std::string scratch = folder + ".run";
    std::remove((scratch + ".counts").c_str());
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        runChild(folder, plan, program, scratch);
    }
    RunOutcome outcome;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return outcome;
    }
    outcome.standardError = readWhole(scratch + ".stderr");
    if (!WIFEXITED(status)) {
        outcome.standardError += "(ended by signal " + std::to_string(WTERMSIG(status)) + ")";
        return outcome;  // exit status -1: neither a run's own end nor an injected crash
    }
    outcome.exitStatus = WEXITSTATUS(status);
    std::ifstream counts(scratch + ".counts");
    if (counts >> outcome.faultFired) {
        for (std::size_t& count : outcome.counts) {
            counts >> count;
        }
    } else {
        outcome.crashed = true;  // the child ended before it could write its counts
        outcome.faultFired = true;
    }
    return outcome;
}

}  // namespace faults
