#include "platform/hidden_form.h"

#include <windows.h>

#include <stdexcept>
#include <utility>

#include "win32/system_error_text.h"
#include "win32/wide_text.h"

namespace platform {
namespace {

const wchar_t kWindowClass[] = L"TForm1";

LRESULT CALLBACK hiddenFormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A close from outside (the system, another program) must neither destroy the window under
    // its owner nor run the program's handler from inside a window procedure: it ends the loop.
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerWindowClassOnce(HINSTANCE instance) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = hiddenFormProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw std::runtime_error(win32::lastErrorText());
    }
}

// A real top-level window, created without WS_VISIBLE and never passed to ShowWindow.
class Win32HiddenForm : public HiddenForm {
  public:
    explicit Win32HiddenForm(const FormSettings& settings) {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        registerWindowClassOnce(instance);
        window_ = CreateWindowExW(0, kWindowClass, win32::widen(settings.caption).c_str(),
                                  WS_OVERLAPPEDWINDOW, settings.left, settings.top, settings.width,
                                  settings.height, nullptr, nullptr, instance, nullptr);
        if (window_ == nullptr) {
            throw std::runtime_error(win32::lastErrorText());
        }
    }
    ~Win32HiddenForm() override { DestroyWindow(window_); }
    Win32HiddenForm(const Win32HiddenForm&) = delete;
    Win32HiddenForm& operator=(const Win32HiddenForm&) = delete;

    void setCaption(const std::string& text) override {
        SetWindowTextW(window_, win32::widen(text).c_str());
    }
    std::string caption() const override {
        // One character more than the reported length, for the terminating null: a caption of 5
        // letters gets a buffer of 6, and the resize below cuts it back to the 5 copied.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
        int length = GetWindowTextW(window_, &text[0], static_cast<int>(text.size()));
        text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
        return win32::toUtf8(text);
    }

    void setCloseHandler(std::function<void()> onClose) override { onClose_ = std::move(onClose); }
    // Called directly rather than through WM_CLOSE, so the handler's exceptions never cross a
    // window procedure.
    void close() override {
        if (onClose_) {
            onClose_();
        }
    }

    void* windowHandle() const override { return window_; }

    // May be called before the loop runs: WM_QUIT stays pending, and messages already posted are
    // still dispatched ahead of it.
    void requestEnd() override {
        endRequested_ = true;
        PostQuitMessage(0);
    }
    bool endRequested() const override { return endRequested_; }
    void runMessageLoop() override {
        MSG message;
        // GetMessageW returns 0 for WM_QUIT and -1 on an error; comparing with > 0 ends the loop
        // on both.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

  private:
    HWND window_ = nullptr;
    std::function<void()> onClose_;
    bool endRequested_ = false;
};

}  // namespace

std::unique_ptr<HiddenForm> createHiddenForm(const FormSettings& settings) {
    return std::make_unique<Win32HiddenForm>(settings);
}

}  // namespace platform
