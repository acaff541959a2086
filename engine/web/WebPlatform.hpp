#pragma once
// The web platform on emscripten's html5 API: a WebGL 1 context on the page's canvas, whose
// drawing buffer follows the canvas's size on the page times the device pixel ratio; mouse,
// wheel and touch input in screen pixels, keys and typed text, (origin bottom-left, y up,
// drawing-buffer pixels); the browser's clock; the browser's frame callback as the main loop; the
// user agent as the operating system's description. Browsers start sound suspended until the
// visitor does something: every press and release wakes the page's OpenAL output if it sleeps.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.hpp"

struct EmscriptenMouseEvent;
struct EmscriptenWheelEvent;
struct EmscriptenTouchEvent;
struct EmscriptenUiEvent;
struct EmscriptenKeyboardEvent;

namespace eng {

struct WebPlatformOptions {
    std::string canvas = "#canvas";  // CSS selector of the canvas to draw on
    bool vsync = true;
};

class WebPlatform : public Platform {
public:
    // Creates the WebGL context on the canvas and makes it current. nullptr, with the reason in
    // the log and in `error`, when there is no such canvas or the browser has no WebGL.
    static std::unique_ptr<WebPlatform> Create(const WebPlatformOptions& options = {},
                                               std::string* error = nullptr);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    PlatformKind kind() const override { return PlatformKind::Web; }
    // Handheld when the primary pointer is a finger (the browser's "pointer: coarse").
    DeviceType deviceType() const override { return device_; }
    // The browser's user agent.
    std::string operatingSystem() const override { return userAgent_; }
    // Browsers do not tell; frames come at the display's pace, 60 on nearly every screen.
    RefreshRate refreshRate() const override { return RefreshRate{60, 1}; }
    bool vsync() const override { return vsync_; }
    void SetVSync(bool on) override;
    int targetFrameRate() const override { return targetFps_; }
    void SetTargetFrameRate(int fps) override;
    glm::ivec2 drawableSize() const override { return drawable_; }
    double Now() const override;
    PlatformEvents PollEvents() override;
    // The browser shows the frame when the frame callback returns; nothing to do here.
    void Present() override {}
    void SetTextInput(bool on) override { textInput_ = on; }
    // CSS pointers on the canvas, made from the same pictures (as data URLs).
    void DefineCursor(CursorShape shape, int width, int height, const std::vector<uint8_t>& rgba,
                      glm::ivec2 hotSpot) override;
    void SetCursor(CursorShape shape) override;
    // A page cannot block; frames are paced by the main loop's timing instead.
    void Sleep(double seconds) override { (void)seconds; }

    // Calls `frame` once per browser frame with the seconds since the previous call (0 the first
    // time) until it returns false or Quit is asked for. Returns straight away; the browser
    // calls back after the caller's own code has returned to it.
    void RunMainLoop(std::function<bool(double dt)> frame);
    bool running() const { return running_; }

    // A point on the page (CSS pixels from the window's top-left) as a screen position: drawing-
    // buffer pixels, y up, at the centre of the CSS pixel under the point.
    glm::vec2 PageToScreen(double x, double y) const;

private:
    WebPlatform() = default;
    // Matches the drawing buffer to the canvas's size on the page; true when it changed.
    bool FitCanvas();
    void ApplyTiming();
    void OnMouse(int type, const EmscriptenMouseEvent& e);
    void OnTouch(int type, const EmscriptenTouchEvent& e);
    int TouchId(long identifier);  // 1, 2, ...: the smallest id no finger holds
    static void WakeAudio();
    static void Frame(void* self);

    static int MouseCallback(int type, const EmscriptenMouseEvent* e, void* self);
    static int WheelCallback(int type, const EmscriptenWheelEvent* e, void* self);
    static int TouchCallback(int type, const EmscriptenTouchEvent* e, void* self);
    static int ResizeCallback(int type, const EmscriptenUiEvent* e, void* self);
    static int KeyCallback(int type, const EmscriptenKeyboardEvent* e, void* self);

    std::string canvas_;
    std::string userAgent_;
    DeviceType device_ = DeviceType::Desktop;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    bool vsync_ = true;
    int targetFps_ = -1;
    glm::ivec2 drawable_{1, 1};
    glm::dvec2 cssSize_{1.0, 1.0};
    glm::dvec2 canvasOrigin_{0.0, 0.0};  // the canvas's top-left on the page, CSS pixels
    bool resized_ = false;
    glm::vec2 mouse_{0.f};
    std::vector<InputEvent> pending_;
    std::map<long, int> fingers_;
    std::function<bool(double)> frame_;
    bool running_ = false;
    double lastFrame_ = -1.0;
    bool textInput_ = false;
};

}  // namespace eng
