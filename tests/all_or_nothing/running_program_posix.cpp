/*
 * Starts a child process with its standard input on a pipe or /dev/null and its output in files,
 * then controls it with signals. The constructor spawns it and keeps its id in the shared Process
 * state, which the other methods work from. The child's status can be collected just once, by
 * running() or by wait(), so whichever sees the end first stores it for later calls.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "posix/spawn.h"
#include "running_program.h"
#include "tests/support/file_contents.h"

namespace allornothing {

struct RunningProgram::Process {
    int id = -1;
    int inputWriteEnd = -1;
    // Set once the child's status has been collected. The system may then give its id to another
    // process, so the id must not be signalled or waited for again.
    bool ended = false;
    int exitStatus = -1;
};

namespace {

int openForOutput(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

}  // namespace

RunningProgram::RunningProgram(const std::string& program,
                               const std::vector<std::string>& arguments, const std::string& folder,
                               const std::string& scratch, bool keepInputOpen)
    : process_(std::make_unique<Process>()), scratch_(scratch) {
    int input = -1;
    if (keepInputOpen) {
        int ends[2];
        // Close-on-exec keeps the write end out of the child, which would otherwise hold its own
        // input open and never reach its end.
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return;
        }
        input = ends[0];
        process_->inputWriteEnd = ends[1];
    } else {
        input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    const int output = openForOutput(scratch + ".out");
    const int error = openForOutput(scratch + ".err");
    int id = -1;
    if (input >= 0 && output >= 0 && error >= 0 &&
        platform::posix::spawnProgram(program, arguments, folder, {input, output, error}, &id)) {
        process_->id = id;
    }
    for (int descriptor : {input, output, error}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

RunningProgram::~RunningProgram() {
    if (running()) {
        kill();
    }
    closeInput();
    // Collects the killed child too, so that no zombie is left.
    wait();
}

bool RunningProgram::started() const {
    return process_->id > 0;
}

bool RunningProgram::running() {
    if (!started() || process_->ended) {
        return false;
    }
    int status = 0;
    // Without WUNTRACED a stopped child is not reported, so a suspended program still counts as
    // running and resume() reaches it.
    if (::waitpid(process_->id, &status, WNOHANG) == process_->id) {
        process_->ended = true;
        // A signal leaves no exit code: SIGKILL, number 9, gives 128 + 9 = 137.
        process_->exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return !process_->ended;
}

void RunningProgram::kill() {
    if (running()) {
        ::kill(process_->id, SIGKILL);
    }
}

void RunningProgram::suspend() {
    if (running()) {
        ::kill(process_->id, SIGSTOP);
    }
}

void RunningProgram::resume() {
    if (running()) {
        ::kill(process_->id, SIGCONT);
    }
}

void RunningProgram::closeInput() {
    if (process_->inputWriteEnd >= 0) {
        ::close(process_->inputWriteEnd);
        process_->inputWriteEnd = -1;
    }
}

int RunningProgram::wait() {
    if (started() && !process_->ended) {
        process_->exitStatus = platform::posix::waitForChild(process_->id, nullptr);
        process_->ended = true;
    }
    return process_->exitStatus;
}

std::string RunningProgram::output() const {
    return testsupport::readFile(scratch_ + ".out");
}

std::string RunningProgram::errors() const {
    return testsupport::readFile(scratch_ + ".err");
}

}  // namespace allornothing
