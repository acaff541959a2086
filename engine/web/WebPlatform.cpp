#include "engine/web/WebPlatform.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/text/Utf.hpp"

namespace eng {

namespace {

const char* ResultName(EMSCRIPTEN_RESULT r) {
    switch (r) {
        case EMSCRIPTEN_RESULT_SUCCESS:
            return "success";
        case EMSCRIPTEN_RESULT_NOT_SUPPORTED:
            return "not supported";
        case EMSCRIPTEN_RESULT_UNKNOWN_TARGET:
            return "no such element";
        case EMSCRIPTEN_RESULT_INVALID_TARGET:
            return "invalid element";
        case EMSCRIPTEN_RESULT_INVALID_PARAM:
            return "invalid parameter";
        default:
            return "failed";
    }
}

// DOM mouse buttons: 0 left, 1 middle (the wheel), 2 right.
bool ButtonOf(unsigned short domButton, PointerButton& out) {
    switch (domButton) {
        case 0:
            out = PointerButton::Left;
            return true;
        case 1:
            out = PointerButton::Middle;
            return true;
        case 2:
            out = PointerButton::Right;
            return true;
        default:
            return false;
    }
}

// Wheel steps as a desktop mouse counts them: one notch is about 100 CSS pixels in browsers
// that report pixels, 3 lines in those that report lines.
double WheelSteps(double delta, unsigned long mode) {
    switch (mode) {
        case DOM_DELTA_PIXEL:
            return delta / 100.0;
        case DOM_DELTA_LINE:
            return delta / 3.0;
        default:
            return delta;
    }
}

}  // namespace

std::unique_ptr<WebPlatform> WebPlatform::Create(const WebPlatformOptions& options,
                                                 std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<WebPlatform> {
        std::string message = "WebPlatform: " + what;
        Log::Error(message);
        if (error) *error = message;
        return nullptr;
    };
    std::unique_ptr<WebPlatform> p(new WebPlatform());
    p->canvas_ = options.canvas;
    p->vsync_ = options.vsync;
    const char* canvas = p->canvas_.c_str();

    double w = 0, h = 0;
    if (EMSCRIPTEN_RESULT r = emscripten_get_element_css_size(canvas, &w, &h);
        r != EMSCRIPTEN_RESULT_SUCCESS)
        return fail("cannot find the canvas '" + p->canvas_ + "' (" + ResultName(r) + ")");

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;  // the page shows through nowhere
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.majorVersion = 1;  // WebGL 1 = OpenGL ES 2, what the shared renderer speaks
    attrs.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attrs);
    if (context <= 0)
        return fail("this browser cannot create a WebGL context on '" + p->canvas_ + "'");
    p->context_ = context;
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS)
        return fail("cannot make the WebGL context current");

    // The user agent outlives the call only as a copy: the script's result is a shared buffer.
    p->userAgent_ = std::string(emscripten_run_script_string("navigator.userAgent"));
    // clang-format off
    const int coarse = EM_ASM_INT({
        return typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches ? 1 : 0;
    });
    // clang-format on
    p->device_ = coarse ? DeviceType::Handheld : DeviceType::Desktop;
    p->FitCanvas();
    p->resized_ = false;

    // Presses start on the canvas; moves and releases are followed on the whole window so that
    // a drag that leaves the canvas still ends.
    void* self = p.get();
    emscripten_set_mousedown_callback(canvas, self, EM_TRUE, &WebPlatform::MouseCallback);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE,
                                      &WebPlatform::MouseCallback);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE,
                                    &WebPlatform::MouseCallback);
    emscripten_set_wheel_callback(canvas, self, EM_TRUE, &WebPlatform::WheelCallback);
    emscripten_set_touchstart_callback(canvas, self, EM_TRUE, &WebPlatform::TouchCallback);
    emscripten_set_touchmove_callback(canvas, self, EM_TRUE, &WebPlatform::TouchCallback);
    emscripten_set_touchend_callback(canvas, self, EM_TRUE, &WebPlatform::TouchCallback);
    emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, &WebPlatform::TouchCallback);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE,
                                   &WebPlatform::ResizeCallback);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE,
                                    &WebPlatform::KeyCallback);
    Log::Info("WebPlatform: WebGL on " + p->canvas_ + ", " + std::to_string(p->drawable_.x) + "x" +
              std::to_string(p->drawable_.y) + " pixels, " +
              (p->device_ == DeviceType::Handheld ? "touch screen" : "mouse"));
    return p;
}

WebPlatform::~WebPlatform() {
    if (running_) emscripten_cancel_main_loop();
    const char* canvas = canvas_.c_str();
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

double WebPlatform::Now() const {
    return emscripten_get_now() / 1000.0;
}

void WebPlatform::SetVSync(bool on) {
    vsync_ = on;
    ApplyTiming();
}

void WebPlatform::SetTargetFrameRate(int fps) {
    targetFps_ = fps;
    ApplyTiming();
}

// Browser frames come at the display's pace. A target at or below it keeps to the frame
// callback and skips frames (30 on a 60 Hz screen: every second one); only a target above it
// needs timers. With no target, vsync on or off, every browser frame is a game frame.
void WebPlatform::ApplyTiming() {
    if (!running_) return;
    const double display = refreshRate().value();
    if (targetFps_ > display) {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT,
                                        std::max(1, int(std::lround(1000.0 / targetFps_))));
    } else if (targetFps_ > 0) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF,
                                        std::max(1, int(std::lround(display / targetFps_))));
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}

bool WebPlatform::FitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &w, &h);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    cssSize_ = {std::max(w, 1.0), std::max(h, 1.0)};
    canvasOrigin_.x = EM_ASM_DOUBLE(
        {
            var c = document.querySelector(UTF8ToString($0));
            return c ? c.getBoundingClientRect().left : 0;
        },
        canvas_.c_str());
    canvasOrigin_.y = EM_ASM_DOUBLE(
        {
            var c = document.querySelector(UTF8ToString($0));
            return c ? c.getBoundingClientRect().top : 0;
        },
        canvas_.c_str());
    const glm::ivec2 want{std::max(1, int(std::lround(cssSize_.x * ratio))),
                          std::max(1, int(std::lround(cssSize_.y * ratio)))};
    if (want == drawable_) return false;
    emscripten_set_canvas_element_size(canvas_.c_str(), want.x, want.y);
    drawable_ = want;
    return true;
}

glm::vec2 WebPlatform::PageToScreen(double x, double y) const {
    const double sx = drawable_.x / cssSize_.x, sy = drawable_.y / cssSize_.y;
    const double cx = x - canvasOrigin_.x + 0.5, cy = y - canvasOrigin_.y + 0.5;
    return {float(cx * sx), float(drawable_.y - cy * sy)};
}

PlatformEvents WebPlatform::PollEvents() {
    // The device pixel ratio changes without a resize event (page zoom, another screen).
    if (FitCanvas()) resized_ = true;
    PlatformEvents out;
    out.input = std::move(pending_);
    pending_.clear();
    out.resized = resized_;
    resized_ = false;
    return out;
}

int WebPlatform::TouchId(long identifier) {
    auto it = fingers_.find(identifier);
    if (it != fingers_.end()) return it->second;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[identifier] = id;
    return id;
}

void WebPlatform::OnMouse(int type, const EmscriptenMouseEvent& e) {
    mouse_ = PageToScreen(double(e.clientX), double(e.clientY));
    InputEvent ev;
    ev.position = mouse_;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        ev.kind = InputKind::Move;
    } else {
        if (!ButtonOf(e.button, ev.button)) return;
        ev.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputKind::Press : InputKind::Release;
    }
    pending_.push_back(ev);
}

void WebPlatform::OnTouch(int type, const EmscriptenTouchEvent& e) {
    for (int i = 0; i < e.numTouches && i < 32; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (!t.isChanged) continue;
        InputEvent ev;
        ev.isTouch = true;
        ev.button = PointerButton::Left;
        ev.position = PageToScreen(double(t.clientX), double(t.clientY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                ev.kind = InputKind::Press;
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                ev.kind = InputKind::Move;
                break;
            default:  // end or cancel: the finger is gone either way
                ev.kind = InputKind::Release;
                break;
        }
        if (ev.kind != InputKind::Press && !fingers_.count(t.identifier)) continue;
        ev.pointerId = TouchId(t.identifier);
        if (ev.kind == InputKind::Release) fingers_.erase(t.identifier);
        pending_.push_back(ev);
    }
}

// Emscripten's OpenAL keeps its contexts in AL.contexts; it resumes them on the first key, mouse
// or touch start, but mobile browsers only honour a resume from the end of a gesture.
void WebPlatform::WakeAudio() {
    // clang-format off
    EM_ASM({
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (var id in AL.contexts) {
            var c = AL.contexts[id];
            if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
        }
    });
    // clang-format on
}

int WebPlatform::MouseCallback(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    p->OnMouse(type, *e);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) WakeAudio();
    // Moves and releases on the window stay the page's too (text selection, links elsewhere).
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

int WebPlatform::WheelCallback(int, const EmscriptenWheelEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    p->mouse_ = p->PageToScreen(double(e->mouse.clientX), double(e->mouse.clientY));
    InputEvent ev;
    ev.kind = InputKind::Wheel;
    ev.position = p->mouse_;
    // The DOM counts down and right as positive; the engine, like desktop wheels, counts away
    // from the user (up) as positive.
    ev.wheel = {float(-WheelSteps(e->deltaX, e->deltaMode)),
                float(-WheelSteps(e->deltaY, e->deltaMode))};
    // A touchpad's pinch comes as a wheel with Ctrl too: both zoom the view, not the page.
    ev.ctrl = e->mouse.ctrlKey;
    p->pending_.push_back(ev);
    return EM_TRUE;  // the page itself does not scroll
}

int WebPlatform::TouchCallback(int type, const EmscriptenTouchEvent* e, void* self) {
    static_cast<WebPlatform*>(self)->OnTouch(type, *e);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) WakeAudio();
    // Handled: the browser must not also send mouse events copied from the touch.
    return EM_TRUE;
}

// Keys by the DOM's key names; a printable key is typed text while a text field wants it.
// Only what the game uses is taken from the browser: its own shortcuts (with Ctrl, Alt or
// Meta, function keys, Tab) stay the browser's.
int WebPlatform::KeyCallback(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;
    static const std::map<std::string, Key> names = {
        {"Escape", Key::Escape}, {"Enter", Key::Enter},    {"Backspace", Key::Backspace},
        {"Delete", Key::Delete}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down}, {"Home", Key::Home},
        {"End", Key::End},
    };
    const std::string key = e->key;
    InputEvent ev;
    if (auto it = names.find(key); it != names.end()) {
        if (e->repeat && (it->second == Key::Escape || it->second == Key::Enter)) return EM_TRUE;
        ev.kind = InputKind::Key;
        ev.key = it->second;
    } else if (p->textInput_ && !key.empty() && Utf8Decode(key).size() == 1) {
        ev.kind = InputKind::Text;
        ev.text = key;
    } else {
        return EM_FALSE;
    }
    // Backspace and the arrows would otherwise go back a page or scroll it.
    p->pending_.push_back(ev);
    return EM_TRUE;
}

void WebPlatform::DefineCursor(CursorShape shape, int width, int height,
                               const std::vector<uint8_t>& rgba, glm::ivec2 hotSpot) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return;
    // clang-format off
    EM_ASM({
        try {
            var c = document.createElement("canvas");
            c.width = $1;
            c.height = $2;
            var ctx = c.getContext("2d");
            var img = ctx.createImageData($1, $2);
            img.data.set(HEAPU8.subarray($3, $3 + $1 * $2 * 4));
            ctx.putImageData(img, 0, 0);
            Module.laoyejiCursors = Module.laoyejiCursors || {};
            Module.laoyejiCursors[$0] = "url(" + c.toDataURL("image/png") + ") " + $4 + " " + $5;
        } catch (e) {
        }
    }, int(shape), width, height, rgba.data(), hotSpot.x, hotSpot.y);
    // clang-format on
    if (shape == cursor_) {
        cursor_ = CursorShape(-1);
        SetCursor(shape);
    }
}

void WebPlatform::SetCursor(CursorShape shape) {
    if (shape == cursor_) return;
    cursor_ = shape;
    const char* fallback = shape == CursorShape::Hand   ? "pointer"
                           : shape == CursorShape::Busy ? "progress"
                                                        : "default";
    // clang-format off
    EM_ASM({
        var c = document.querySelector(UTF8ToString($0));
        if (!c) return;
        var own = Module.laoyejiCursors && Module.laoyejiCursors[$1];
        c.style.cursor = (own ? own + ", " : "") + UTF8ToString($2);
    }, canvas_.c_str(), int(shape), fallback);
    // clang-format on
}

int WebPlatform::ResizeCallback(int, const EmscriptenUiEvent*, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    if (p->FitCanvas()) p->resized_ = true;
    return EM_FALSE;
}

void WebPlatform::Frame(void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    const double now = p->Now();
    const double dt = p->lastFrame_ < 0 ? 0.0 : std::max(0.0, now - p->lastFrame_);
    p->lastFrame_ = now;
    const bool more = p->frame_ && p->frame_(dt);
    if (!more || p->quitRequested()) {
        emscripten_cancel_main_loop();
        p->running_ = false;
    }
}

void WebPlatform::RunMainLoop(std::function<bool(double dt)> frame) {
    if (running_) emscripten_cancel_main_loop();
    frame_ = std::move(frame);
    lastFrame_ = -1.0;
    // No simulated infinite loop: the caller's code returns to the browser normally, so what it
    // keeps must live on the heap (or in statics), not on its stack.
    emscripten_set_main_loop_arg(&WebPlatform::Frame, this, 0, EM_FALSE);
    running_ = true;
    ApplyTiming();
}

}  // namespace eng
