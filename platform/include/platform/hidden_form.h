#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// How the form looks; it is never shown, but a real window carries these settings all the same.
struct FormSettings {
    std::string caption = "Form1";
    int left = 0;
    int top = 0;
    int width = 434;
    int height = 250;
    // The form has no controls, so its font (Tahoma, 8 points) shows nowhere and is not kept.
};

// The one form of a windowed program whose window is never shown, together with the
// application's message loop. Its caption serves as a progress label nobody normally sees.
class HiddenForm {
  public:
    virtual ~HiddenForm() = default;

    // The text is set before this returns.
    virtual void setCaption(const std::string& text) = 0;
    virtual std::string caption() const = 0;

    // The handler that closing the form runs.
    virtual void setCloseHandler(std::function<void()> onClose) = 0;
    // Runs the close handler at once, before returning; the form stays hidden. Whatever the
    // handler throws reaches the caller of close().
    virtual void close() = 0;

    // A valid window of this program, as owner for what it starts (an HWND on Windows).
    virtual void* windowHandle() const = 0;

    // Requests the end of the application: the message loop returns once it runs.
    virtual void requestEnd() = 0;
    virtual bool endRequested() const = 0;
    // Processes messages until the end has been requested.
    virtual void runMessageLoop() = 0;
};

// Creates the form, never shown. Throws std::runtime_error with the system's reason when the
// system cannot make it; the program says what that means to the player.
std::unique_ptr<HiddenForm> createHiddenForm(const FormSettings& settings);

}  // namespace platform
