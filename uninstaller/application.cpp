/*
 * Runs the form's work inside a try block, then the message loop on either path.
 */
#include "uninstaller/application.h"

#include <exception>

#include "uninstaller/unit1.h"

namespace uninstaller {

int runUninstallerApplication(platform::Platform& system, platform::HiddenForm& form) {
    TForm1 form1(system, form);
    int exitCode = 0;
    try {
        form1.FormCreate();
        exitCode = form1.exitCode();
    } catch (const std::exception& error) {
        system.console.showMessage(error.what(), platform::MessageKind::error);
        // An exception may have skipped the form's own request, and the message loop below needs
        // one to return.
        form.requestEnd();
        exitCode = 1;
    }
    form.runMessageLoop();
    return exitCode;
}

}  // namespace uninstaller
