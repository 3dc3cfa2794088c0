/*
 * Creates the hidden form and runs the application on it, whose result becomes the exit code;
 * without a form the player is told why and the exit code is 1.
 */
#include <exception>
#include <memory>

#include "platform/hidden_form.h"
#include "platform/platform.h"
#include "uninstaller/application.h"

// Arguments are not examined.
int main() {
    platform::Platform& system = platform::realPlatform();
    // Declared outside the try block because the application still needs the form after it.
    std::unique_ptr<platform::HiddenForm> form;
    try {
        form = platform::createHiddenForm(platform::FormSettings{});
    } catch (const std::exception& error) {
        system.console.showMessage(error.what(), platform::MessageKind::error);
        return 1;
    }
    return uninstaller::runUninstallerApplication(system, *form);
}
