#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace testsupport {

// A console that keeps what is written and shown, and answers reads from a list of lines (none
// unless a test puts some in `input`).
class RecordingConsole : public platform::Console {
  public:
    void write(std::string_view text) override {
        expectConsole();
        output.append(text);
    }
    void writeError(std::string_view text) override {
        expectConsole();
        errors.append(text);
    }
    bool readLine(std::string& line) override {
        ++reads;
        if (input.empty()) {
            return false;
        }
        line = input.front();
        input.pop_front();
        return true;
    }
    void showMessage(const std::string& text, platform::MessageKind kind) override {
        messages.push_back(text);
        messageKinds.push_back(kind);
    }

    std::string output;
    std::string errors;
    std::vector<std::string> messages;
    std::vector<platform::MessageKind> messageKinds;  // one for each message
    std::deque<std::string> input;
    int reads = 0;
    // For a program without a console (the uninstaller): any text written is a fault.
    bool windowless = false;

  private:
    void expectConsole() const {
        if (windowless) {
            ADD_FAILURE() << "the program has no console";
        }
    }
};

}  // namespace testsupport
