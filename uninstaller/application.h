#pragma once

#include "platform/hidden_form.h"
#include "platform/platform.h"

namespace uninstaller {

// The application around the form: runs the form's creation, then the message loop, which
// returns at once because every path has requested the end by then. An error of the run is
// shown in a message box with its description, and the program ends with exit code 1 rather
// than running on without any window; otherwise the exit code is the form's (TForm1::exitCode).
int runUninstallerApplication(platform::Platform& system, platform::HiddenForm& form);

}  // namespace uninstaller
