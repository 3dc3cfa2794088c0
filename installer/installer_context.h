#pragma once

#include <stdexcept>
#include <string>

#include "installer/shared_streams.h"
#include "journal/installer_outcome_note.h"
#include "platform/platform.h"
#include "texts/sentence.h"

namespace installer {

// Thrown by a step whose failure ends the run. Its own error text and the line naming the file
// and the reason are already on standard error; the entry undoes the run.
class RunFailed : public std::runtime_error {
  public:
    explicit RunFailed(platform::ErrorKind kind)
        : std::runtime_error("installer run failed"), kind_(kind) {}
    // What kind of trouble stopped the run: it decides the advice given to the player.
    platform::ErrorKind kind() const { return kind_; }

  private:
    platform::ErrorKind kind_;
};

// The objects every step shares for the whole run. Members are built in the order below and
// destroyed in reverse; a stream still open when the run ends closes its file.
struct InstallerContext {
    explicit InstallerContext(platform::Platform& p) : platform(p) {}

    platform::Platform& platform;
    SharedInputStream input;
    SharedOutputStream output;
    std::string skipBuffer;
    std::string lineBuffer;

    // Set by every warning: the run completes, with exit status "completed with warnings".
    bool warned = false;
    // The first failure told, and what the folder is now: the uninstaller that started this run
    // says it once the window is closed.
    journal::InstallerOutcome outcome;

    platform::FileSystem& files() { return platform.files; }
    platform::Console& console() { return platform.console; }

    // A failure, on standard error after `before` (a step's own error text, or nothing): what
    // failed and with which file, the system's reason, what the folder is now and what to do.
    void tell(const std::string& before, const texts::Failure& failure, platform::ErrorKind cause);

    // One progress dot on standard output.
    void dot() { console().write("."); }

    // Something the run skips by design, or could not tidy: "warning: <subject>: <what>: <why>"
    // on its own line on standard error. The run goes on.
    void warn(const std::string& subject, const std::string& what, const std::string& why);
    // A failure that ends the run: the step's own error text ("error!!!", "error2!!!", or none),
    // then "<subject>: <what>: <why>" on its own line; closes both shared streams without
    // keeping what they were writing, and throws RunFailed.
    [[noreturn]] void fail(const std::string& stepErrorText, const std::string& subject,
                           const std::string& what, const platform::Status& why);
    // What stands at the path, for a step of the run. A look the system cannot answer ends the
    // run like any failed call: taken for "nothing there", it could make a step act wrongly.
    platform::Entry lookAt(const std::string& path);
    bool isFile(const std::string& path) { return lookAt(path) == platform::Entry::file; }
    bool exists(const std::string& path) { return lookAt(path) != platform::Entry::nothing; }
    // Puts the files the output stream left open for the disk there; a failure ends the run.
    void putWrittenFilesOnDisk();
};

}  // namespace installer
