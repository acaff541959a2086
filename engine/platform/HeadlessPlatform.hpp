/*
 * Answers the Platform interface from plain member fields, so a game loop can run without a
 * display or a real clock. Pushed events wait in a queue that the next poll empties, and the clock
 * moves through Sleep and Advance alone, so timing does not depend on the machine's speed.
 */
#pragma once
// A platform with no window: time is whatever the loop says, input is what a test queues,
// and every platform answer is settable.

#include "engine/platform/Platform.hpp"

namespace eng {

class HeadlessPlatform : public Platform {
public:
    PlatformKind kind() const override { return kind_; }
    DeviceType deviceType() const override { return device_; }
    std::string operatingSystem() const override { return os_; }
    RefreshRate refreshRate() const override { return refresh_; }
    bool vsync() const override { return vsync_; }
    void SetVSync(bool on) override { vsync_ = on; }
    int targetFrameRate() const override { return targetFps_; }
    void SetTargetFrameRate(int fps) override { targetFps_ = fps; }
    glm::ivec2 drawableSize() const override { return size_; }
    double Now() const override { return now_; }
    PlatformEvents PollEvents() override {
        // The quit, resized and exposed flags stay false; a test ends the loop through Quit()
        // instead.
        PlatformEvents e;
        e.input = std::move(pending_);
        // A moved-from vector has no guaranteed content, so it is cleared before the next Push.
        pending_.clear();
        return e;
    }
    // Returns at once but moves the clock: after a wait of 0.02, Now() is 0.02 later, as a pacing
    // loop expects.
    void Sleep(double seconds) override { now_ += seconds; }
    void SetTextInput(bool on) override { textInput_ = on; }
    bool textInput() const { return textInput_; }

    // Set-up for tests.
    void SetKind(PlatformKind k) { kind_ = k; }
    void SetDeviceType(DeviceType d) { device_ = d; }
    void SetOperatingSystem(std::string os) { os_ = std::move(os); }
    void SetRefreshRate(RefreshRate r) { refresh_ = r; }
    void SetDrawableSize(glm::ivec2 s) { size_ = s; }
    void Advance(double seconds) { now_ += seconds; }
    void Push(const InputEvent& e) { pending_.push_back(e); }

private:
    PlatformKind kind_ = PlatformKind::Headless;
    DeviceType device_ = DeviceType::Desktop;
    std::string os_ = "Headless";
    RefreshRate refresh_{};
    bool vsync_ = true;
    int targetFps_ = -1;
    glm::ivec2 size_{1920, 1080};
    double now_ = 0;
    std::vector<InputEvent> pending_;
    bool textInput_ = false;
};

}  // namespace eng
