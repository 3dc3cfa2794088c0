#pragma once

#include "platform/hidden_form.h"
#include "platform/platform.h"

namespace uninstaller {

inline constexpr const char* kMissingInstallerMessage =
    "FATAL ERROR: missing file \"pellox_06.exe\"";

// The captions the never-shown form walks through; nobody normally sees them.
inline constexpr const char* kCaptionSearching = "searching files ...";
inline constexpr const char* kCaptionRunningInstaller = "running Pellox ...";
inline constexpr const char* kCaptionDeletingArt = "deleteing art-files ...";
inline constexpr const char* kCaptionDone = "ciao";

// The uninstaller's one form. Its whole run happens while the form is being created; closing it
// writes and starts the self-deleting batch file and ends the application.
class TForm1 {
  public:
    // Installs FormClose as the form's close handler.
    TForm1(platform::Platform& system, platform::HiddenForm& form);

    // The run sequence. Errors of the country file sweep or of the batch file are thrown and
    // skip the rest of it.
    void FormCreate();
    void FormClose();

  private:
    platform::Platform& system_;
    platform::HiddenForm& form_;
};

}  // namespace uninstaller
