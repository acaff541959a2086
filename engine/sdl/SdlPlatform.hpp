#pragma once
// The desktop platform on SDL2: one resizable window (HiDPI aware) with an OpenGL ES 2 context,
// mouse, wheel, touch, key and text input in screen pixels (origin bottom-left, y up, drawable
// pixels), F11 / Alt+Enter for desktop fullscreen, the close button as a quit request, the
// display's refresh rate, vertical sync and the operating system's description.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Platform.hpp"

struct SDL_Window;
struct SDL_Cursor;

namespace eng {

struct SdlPlatformOptions {
    std::string title = "老爷机";
    int width = 1280;  // window size in points
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
    // Opened hidden, shown by Show(): a caller that may still fail before its first frame
    // (broken content read meanwhile) never flashes a window.
    bool hidden = false;
};

class SdlPlatform : public Platform {
public:
    // Opens the window and makes its GL context current. nullptr, with the reason in the log
    // and in `error`, when SDL, the window or the GL ES 2 context is not available.
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options = {},
                                               std::string* error = nullptr);
    ~SdlPlatform() override;
    // Shows a window opened hidden.
    void Show();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    PlatformKind kind() const override;
    DeviceType deviceType() const override { return DeviceType::Desktop; }
    std::string operatingSystem() const override;
    RefreshRate refreshRate() const override;
    bool vsync() const override { return vsync_; }
    void SetVSync(bool on) override;
    int targetFrameRate() const override { return targetFps_; }
    void SetTargetFrameRate(int fps) override { targetFps_ = fps; }
    glm::ivec2 drawableSize() const override;
    double Now() const override;
    PlatformEvents PollEvents() override;
    void Present() override;
    void Sleep(double seconds) override;
    void SetTextInput(bool on) override;
    void DefineCursor(CursorShape shape, int width, int height, const std::vector<uint8_t>& rgba,
                      glm::ivec2 hotSpot) override;
    void SetCursor(CursorShape shape) override;

    glm::ivec2 windowSize() const;  // in points (smaller than the drawable on HiDPI screens)
    bool fullscreen() const;
    void SetFullscreen(bool on);
    SDL_Window* window() const { return window_; }

    // A window point (SDL's coordinates: points, y down) as a screen position: drawable
    // pixels, y up, at the centre of the pixel under the point.
    glm::vec2 WindowToScreen(float x, float y) const;

private:
    SdlPlatform() = default;
    int TouchId(int64_t finger);  // 1, 2, ...: the smallest id no finger holds

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    int targetFps_ = -1;
    double counterPeriod_ = 0;
    glm::vec2 mouse_{0.f};
    std::map<int64_t, int> fingers_;
    bool textInput_ = false;
    std::map<CursorShape, SDL_Cursor*> cursors_;
};

}  // namespace eng
