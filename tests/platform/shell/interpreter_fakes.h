/*
 * Replaces starting programs and waiting with bookkeeping: a test sets the outcome in
 * programExitCode and startable, lets the interpreter run, then reads the calls from programs and
 * sleeps in order.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "posix/shell/shell_host.h"
#include "tests/support/recording_console.h"

using testsupport::RecordingConsole;

// The real read-only flag and full names, but programs and waits only recorded.
class RecordingHost : public platform::posix::PosixShellHost {
  public:
    platform::Status runProgram(const std::string& program,
                                const std::vector<std::string>& arguments, int* exitCode) override {
        // Recorded before the check, so a refused start is listed too; that path leaves exitCode
        // untouched.
        programs.emplace_back(program, arguments);
        if (!startable) {
            return platform::Status::failure("Exec format error");
        }
        *exitCode = programExitCode;
        return platform::Status::success();
    }
    void sleepSeconds(int seconds) override { sleeps.push_back(seconds); }

    std::vector<std::pair<std::string, std::vector<std::string>>> programs;
    std::vector<int> sleeps;
    int programExitCode = 0;
    bool startable = true;
};
