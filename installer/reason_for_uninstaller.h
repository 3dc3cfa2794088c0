#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace installer {

// Started by the uninstaller, the installer runs in a console window of its own, which closes
// when it ends: the uninstaller's message box then has to say what stopped it. The uninstaller
// makes an empty note for that before it starts the installer; the installer writes into it what
// it wrote to standard error (which file, why, what to do), and the uninstaller reads it and
// deletes it. Started any other way, there is no note and nothing is written.

// Passes everything on to the real console and keeps what goes to standard error.
class ErrorKeepingConsole : public platform::Console {
  public:
    explicit ErrorKeepingConsole(platform::Console& inner) : inner_(inner) {}

    void write(std::string_view text) override { inner_.write(text); }
    void writeError(std::string_view text) override {
        errors_.append(text);
        inner_.writeError(text);
    }
    bool readLine(std::string& line) override { return inner_.readLine(line); }
    void showMessage(const std::string& text, platform::MessageKind kind) override {
        inner_.showMessage(text, kind);
    }

    const std::string& errors() const { return errors_; }

  private:
    platform::Console& inner_;
    std::string errors_;
};

// Writes `errors` into the uninstaller's note when there is one and the run (of exit status
// `status`) failed or was refused. Nothing is reported: the console has said it all already.
void leaveReasonForUninstaller(platform::FileSystem& files, int status, const std::string& errors);

}  // namespace installer
