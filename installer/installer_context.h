#pragma once

#include <stdexcept>
#include <string>

#include "installer/shared_streams.h"
#include "platform/platform.h"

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

    platform::FileSystem& files() { return platform.files; }
    platform::Console& console() { return platform.console; }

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
