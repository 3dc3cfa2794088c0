#include "platform/hidden_form.h"

#include <utility>

namespace platform {
namespace {

// Without a windowing system the form is a plain object: its caption is a string and closing
// it only runs the handler.
class PosixHiddenForm : public HiddenForm {
  public:
    explicit PosixHiddenForm(const FormSettings& settings) : caption_(settings.caption) {}

    void setCaption(const std::string& text) override { caption_ = text; }
    std::string caption() const override { return caption_; }

    void setCloseHandler(std::function<void()> onClose) override { onClose_ = std::move(onClose); }
    void close() override {
        if (onClose_) {
            onClose_();
        }
    }

    void* windowHandle() const override { return const_cast<PosixHiddenForm*>(this); }

    void requestEnd() override { endRequested_ = true; }
    bool endRequested() const override { return endRequested_; }
    // No message ever arrives here, and this thread is the only one that could request the end,
    // so waiting could only hang: the loop returns at once.
    void runMessageLoop() override {}

  private:
    std::string caption_;
    std::function<void()> onClose_;
    bool endRequested_ = false;
};

}  // namespace

std::unique_ptr<HiddenForm> createHiddenForm(const FormSettings& settings) {
    return std::make_unique<PosixHiddenForm>(settings);
}

}  // namespace platform
