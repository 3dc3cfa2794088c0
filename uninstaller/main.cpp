#include <exception>
#include <memory>

#include "platform/hidden_form.h"
#include "platform/platform.h"
#include "texts/sentence.h"
#include "uninstaller/application.h"

// Arguments are not examined.
int main() {
    platform::Platform& system = platform::realPlatform();
    std::unique_ptr<platform::HiddenForm> form;
    try {
        form = platform::createHiddenForm(platform::FormSettings{});
    } catch (const std::exception& error) {
        // Nothing is done before the form: the folder is as it was.
        system.console.showMessage(
            texts::sentence(
                {"", texts::say(texts::Text::formNotMade), error.what(),
                 texts::say(texts::Text::nothingChanged),
                 texts::advice(platform::ErrorKind::other, texts::Program::uninstaller)}),
            platform::MessageKind::error);
        return 1;
    }
    return uninstaller::runUninstallerApplication(system, *form);
}
