#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "posix/shell/shell_host.h"

// A console that keeps what is written and answers reads from a list of lines.
class RecordingConsole : public platform::Console {
  public:
    void write(std::string_view text) override { output.append(text); }
    void writeError(std::string_view text) override { errors.append(text); }
    bool readLine(std::string& line) override {
        ++reads;
        if (input.empty()) {
            return false;
        }
        line = input.front();
        input.pop_front();
        return true;
    }
    void showMessage(const std::string& text) override { errors += text; }

    std::string output;
    std::string errors;
    std::deque<std::string> input;
    int reads = 0;
};

// The real read-only flag and full names, but programs and waits only recorded.
class RecordingHost : public platform::posix::PosixShellHost {
  public:
    platform::Status runProgram(const std::string& program,
                                const std::vector<std::string>& arguments, int* exitCode) override {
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
