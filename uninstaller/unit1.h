#pragma once

#include <string>
#include <vector>
#include "platform/hidden_form.h"
#include "platform/platform.h"

#include "uninstaller/folder_locks.h"
#include "uninstaller/uninstall_messages.h"
#include "uninstaller/uninstall_record.h"

namespace uninstaller {

inline constexpr const char* kMissingInstallerMessage = messages::kMissingInstaller;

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

    // The run sequence. It acts only in its own folder and on a patched game, and removes
    // anything only once the installer's uninstall is complete; otherwise a message says why and
    // what to do. Errors of the country file sweep or of the batch file are thrown and skip the
    // rest of it.
    void FormCreate();
    void FormClose();

    // How the run ended, as the program's exit code: 0 complete (or the installer is missing),
    // 1 the installer's uninstall did not complete, 2 complete but for the uninstaller's own
    // record, 3 refused with nothing changed, 4 the installer undid a cut-off install instead
    // (the patch is not installed, nothing else was changed).
    int exitCode() const { return exitCode_; }

  private:
    // Shows why the run ends here and requests the end; no caption changes.
    void endWithMessage(const std::string& message, int exitCode, platform::MessageKind kind);
    // The run from its journal to the installer's complete uninstall and on: a fresh one, or
    // one cut off before the installer's uninstall was complete (`earlier`, its journal).
    void uninstall(const UninstallRecord* earlier);
    // What follows the installer's complete uninstall and the sweep: the patch's pictures and
    // programs go, and the form closes.
    void finishUninstall(const std::vector<std::string>& badgesToDelete);

    platform::Platform& system_;
    platform::HiddenForm& form_;
    FolderLocks locks_;
    int exitCode_ = 0;
};

}  // namespace uninstaller
