/*
 * Runs the window, the OpenGL ES 2 context, input and pointer shapes on top of SDL 2. Create sets
 * everything up in the order SDL needs and returns nullptr on failure, while the destructor takes
 * it down in reverse. PollEvents empties SDL's queue into one PlatformEvents, turning mouse and
 * touch positions into drawable pixels with y up from the bottom. State kept between calls, such
 * as the last mouse position, the fingers now down and the text input switch, decides how later
 * events are read. Drawing happens between PollEvents and Present on the context that Create made
 * current.
 */
#include "engine/sdl/SdlPlatform.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/Log.hpp"

#if defined(__linux__)
#include <sys/utsname.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang is asked through __has_feature. That test sits in
// an inner #if because a preprocessor without __has_feature could not parse the call.
#define LAOYEJI_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LAOYEJI_ASAN 1
#endif
#endif
#if defined(LAOYEJI_ASAN) && defined(__linux__)
#include <dlfcn.h>
#endif

namespace eng {

namespace {

// Returns false for further buttons, such as side buttons, and leaves out as it was; PollEvents
// then drops the event.
bool ButtonOf(uint8_t sdlButton, PointerButton& out) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            out = PointerButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = PointerButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = PointerButton::Middle;
            return true;
        default:
            return false;
    }
}

// Only keys that edit, move or confirm are mapped. The rest give Key::None, which PollEvents does
// not report; typed characters arrive as text events instead.
Key KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return Key::None;
    }
}

// "6.1.0-18-amd64" -> "6.1".
std::string MajorMinor(const char* release) {
    std::string out;
    int dots = 0;
    for (const char* p = release; *p; ++p) {
        if (*p == '.') {
            // The second dot ends the number, so the patch level is left out.
            if (++dots == 2) break;
        } else if (*p < '0' || *p > '9') {
            break;
        }
        out += *p;
    }
    // A release such as "6.-x" stops just after the dot, which is taken off again to give "6".
    // Text that does not start with a digit or dot gives an empty string.
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

// Sanitizer builds only: SDL unloads the GL drivers (Mesa's EGL/GLX vendor libraries and DRI
// driver) when the window closes, and LeakSanitizer then reports the memory those libraries
// keep for the whole process as leaked from an unknown module. Loading them once more, never
// to be unloaded, keeps that memory reachable; leaks of our own are still reported.
void KeepGlDriversLoaded() {
#if defined(LAOYEJI_ASAN) && defined(__linux__)
    // A static initialiser runs once per process, however many platforms are created.
    static const bool once = [] {
        const char* libraries[] = {
            "libEGL.so.1",
            "libEGL_mesa.so.0",
            "libGLX.so.0",
            "libGLX_mesa.so.0",
            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
            "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
        };
        // A library that is absent makes dlopen return null and is simply passed over. The handles
        // are not kept, since RTLD_NODELETE holds the libraries in memory anyway.
        for (const char* lib : libraries)
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        return true;
    }();
    (void)once;
#endif
}

}  // namespace

#if defined(LAOYEJI_ASAN)
// libdbus (which SDL opens on X11) keeps a buffer until dbus_shutdown, which SDL 2.26 never
// calls: not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

// The order matters: hints before SDL starts, GL attributes before the window, the window before
// the context, and a current context before the swap interval is set.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options,
                                                 std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlPlatform> {
        std::string message = "SdlPlatform: " + what + ": " + SDL_GetError();
        Log::Error(message);
        if (error) *error = message;
        return nullptr;
    };
    KeepGlDriversLoaded();
    // Touches arrive as touches only; SDL's mouse copies of them would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail("cannot start SDL video");

    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    // Seconds per counter tick, which Now multiplies by: at 10 MHz this is 0.0000001.
    p->counterPeriod_ = 1.0 / double(SDL_GetPerformanceFrequency());

    // SDL chooses the window's pixel format from these attributes, so they must be set before
    // SDL_CreateWindow; changing them later has no effect on this window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // With high DPI allowed, the drawable can have more pixels than the window has units, which is
    // why WindowToScreen scales.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!p->window_) {
        // The destructor stops SDL only when there is a window, so without one it is done here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("cannot open a window with OpenGL ES 2");
    }
    p->context_ = SDL_GL_CreateContext(p->window_);
    // From here on a failure is undone by the destructor of p. The message is built before that
    // runs, so SDL_GetError still tells of this failure.
    if (!p->context_) return fail("cannot create an OpenGL ES 2.0 context");
    if (SDL_GL_MakeCurrent(p->window_, p->context_) != 0)
        return fail("cannot make the GL context current");
    p->SetVSync(options.vsync);
    // SDL starts with text input on; it is on only while a text field wants it.
    SDL_StopTextInput();
    return p;
}

// Brings up a window that was created with options.hidden.
void SdlPlatform::Show() {
    if (window_) SDL_ShowWindow(window_);
}

// Cursors and the context go before the window, and the window before the subsystems. Without a
// window there is nothing to undo, as Create has already stopped SDL.
SdlPlatform::~SdlPlatform() {
    for (auto& [shape, cursor] : cursors_)
        SDL_FreeCursor(cursor);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last user of SDL also ends what SDL started on its own (its D-Bus connection).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

// Any name other than the two tested counts as Linux.
PlatformKind SdlPlatform::kind() const {
    const char* name = SDL_GetPlatform();
    if (std::strcmp(name, "Windows") == 0) return PlatformKind::Windows;
    if (std::strcmp(name, "Mac OS X") == 0) return PlatformKind::MacOS;
    return PlatformKind::Linux;
}

// On Linux the kernel's major and minor version is added, as in "Linux 6.1"; elsewhere, or if
// uname fails, the name stands alone.
std::string SdlPlatform::operatingSystem() const {
    std::string os = SDL_GetPlatform();
#if defined(__linux__)
    utsname u{};
    if (uname(&u) == 0) {
        std::string version = MajorMinor(u.release);
        if (!version.empty()) os += " " + version;
    }
#endif
    return os;
}

// Asks for the display the window is on now, so the answer can change when the window is moved.
// SDL gives whole hertz here, hence the denominator of 1; an unknown rate gives a default
// RefreshRate.
RefreshRate SdlPlatform::refreshRate() const {
    SDL_DisplayMode mode{};
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return RefreshRate{unsigned(mode.refresh_rate), 1};
    return RefreshRate{};
}

void SdlPlatform::SetVSync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
        Log::Info(std::string("SdlPlatform: vertical sync cannot be turned ") +
                  (on ? "on" : "off") + " here (" + SDL_GetError() + ")");
    // Read back from SDL, so vsync_ holds what is in force rather than what was asked for.
    vsync_ = SDL_GL_GetSwapInterval() != 0;
}

// In pixels, the unit for GL viewports and for event positions.
glm::ivec2 SdlPlatform::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// In SDL's window units, which can be fewer than the pixels on a high-DPI display.
glm::ivec2 SdlPlatform::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Maps the centre of a window unit to drawable pixels and turns y over. With an 800x600 window and
// a 1600x1200 drawable, (0, 0) becomes (1, 1199).
glm::vec2 SdlPlatform::WindowToScreen(float x, float y) const {
    glm::vec2 win = windowSize();
    glm::vec2 px = drawableSize();
    // A window without width or height gets a scale of 1, which avoids a division by zero.
    glm::vec2 scale{win.x > 0 ? px.x / win.x : 1.f, win.y > 0 ? px.y / win.y : 1.f};
    return {(x + 0.5f) * scale.x, px.y - (y + 0.5f) * scale.y};
}

// The counter has no fixed starting point, so only differences between two calls mean anything.
double SdlPlatform::Now() const {
    return double(SDL_GetPerformanceCounter()) * counterPeriod_;
}

bool SdlPlatform::fullscreen() const {
    // The desktop flag contains the bit of SDL_WINDOW_FULLSCREEN, so either kind of fullscreen
    // gives true.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("SdlPlatform: cannot ") + (on ? "enter" : "leave") +
                     " fullscreen: " + SDL_GetError());
}

// Gives a finger the lowest free number from 1 and keeps it until the finger lifts. With 1, 2 and
// 3 down, lifting 2 lets the next finger be 2. An unknown finger is added by the call, so callers
// must check first if they do not want that.
int SdlPlatform::TouchId(int64_t finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

// Takes all waiting events without blocking. Input keeps its order of arrival, while quit, resized
// and exposed are flags that several events may set.
PlatformEvents SdlPlatform::PollEvents() {
    PlatformEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    out.resized = true;
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) out.exposed = true;
                break;
            case SDL_KEYDOWN: {
                SDL_Keycode k = e.key.keysym.sym;
                bool altEnter =
                    (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
                if (k == SDLK_F11 || altEnter) {
                    // Key repeat is ignored, or holding the keys would switch back and forth. The
                    // break keeps Alt+Enter from also being reported as Enter.
                    if (!e.key.repeat) SetFullscreen(!fullscreen());
                    break;
                }
                InputEvent ev;
                ev.kind = InputKind::Key;
                ev.key = KeyOf(k);
                // Held keys repeat only where repeating makes sense (deleting, moving).
                const bool repeats = ev.key != Key::Escape && ev.key != Key::Enter;
                if (ev.key != Key::None && (!e.key.repeat || repeats)) out.input.push_back(ev);
                break;
            }
            case SDL_TEXTINPUT: {
                // Text that arrives while no field wants it is dropped.
                if (!textInput_) break;
                InputEvent ev;
                ev.kind = InputKind::Text;
                ev.text = e.text.text;
                out.input.push_back(ev);
                break;
            }
            case SDL_MOUSEMOTION: {
                // Mouse events that SDL makes from touches are skipped, since the finger events
                // below already report them.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                mouse_ = WindowToScreen(float(e.motion.x), float(e.motion.y));
                InputEvent ev;
                ev.kind = InputKind::Move;
                ev.position = mouse_;
                out.input.push_back(ev);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                InputEvent ev;
                // Left before mouse_ changes, so an unmapped button has no effect at all.
                if (!ButtonOf(e.button.button, ev.button)) break;
                mouse_ = WindowToScreen(float(e.button.x), float(e.button.y));
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::Press : InputKind::Release;
                ev.position = mouse_;
                out.input.push_back(ev);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                InputEvent ev;
                ev.kind = InputKind::Wheel;
                // The wheel event is reported at the last position seen from a mouse motion or
                // button.
                ev.position = mouse_;
#if SDL_VERSION_ATLEAST(2, 0, 18)
                // The precise values keep the fractions of a step that trackpads and fine wheels
                // send; SDL has them from 2.0.18 on.
                ev.wheel = {e.wheel.preciseX, e.wheel.preciseY};
#else
                ev.wheel = {float(e.wheel.x), float(e.wheel.y)};
#endif
                // A flipped direction means the system has reversed the values, so negating them
                // gives every setup the same sign.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ev.wheel = -ev.wheel;
                ev.ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
                out.input.push_back(ev);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Normalised to the window: 0..1 across, 0 at the top.
                glm::vec2 px = drawableSize();
                InputEvent ev;
                ev.isTouch = true;
                ev.button = PointerButton::Left;
                // A finger a quarter of the way down a drawable 1200 pixels high is at y = 0.75 *
                // 1200 = 900.
                ev.position = {e.tfinger.x * px.x, (1.f - e.tfinger.y) * px.y};
                ev.kind = e.type == SDL_FINGERDOWN ? InputKind::Press
                          : e.type == SDL_FINGERUP ? InputKind::Release
                                                   : InputKind::Move;
                // A move or lift of a finger whose press was not seen is dropped; TouchId would
                // otherwise give it a number as if it had just come down.
                if (ev.kind != InputKind::Press && !fingers_.count(e.tfinger.fingerId)) break;
                ev.pointerId = TouchId(e.tfinger.fingerId);
                // Erased only after its number was read, which frees that number for the next
                // finger.
                if (ev.kind == InputKind::Release) fingers_.erase(e.tfinger.fingerId);
                out.input.push_back(ev);
                break;
            }
            default:
                break;
        }
    }
    return out;
}

void SdlPlatform::Present() {
    // With vertical sync on, this can wait for the display, which then sets the pace of the frame
    // loop.
    SDL_GL_SwapWindow(window_);
}

void SdlPlatform::SetTextInput(bool on) {
    // Calls without a change do nothing, so it can be called every frame.
    if (on == textInput_) return;
    textInput_ = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Keeps one pointer picture per shape, and a new one replaces the old. Empty sizes and buffers
// that are too short are ignored; if SDL cannot make the pointer, the earlier one stays.
void SdlPlatform::DefineCursor(CursorShape shape, int width, int height,
                               const std::vector<uint8_t>& rgba, glm::ivec2 hotSpot) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    // Copied row by row because the surface's pitch may be wider than width * 4 bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    rgba.data() + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotSpot.x, hotSpot.y);
    // SDL's cursor has its own copy of the picture, so the surface can go at once.
    SDL_FreeSurface(surface);
    if (!cursor) {
        Log::Info(std::string("SdlPlatform: no colour pointer here (") + SDL_GetError() + ")");
        return;
    }
    // Freeing the pointer in use makes SDL fall back to its default one, until the new one is set
    // below.
    if (auto it = cursors_.find(shape); it != cursors_.end()) SDL_FreeCursor(it->second);
    cursors_[shape] = cursor;
    if (shape == cursor_) SDL_SetCursor(cursor);
}

// The shape is remembered even if it has no picture yet; DefineCursor then shows it as soon as one
// is given. Until then the pointer keeps its present look.
void SdlPlatform::SetCursor(CursorShape shape) {
    if (shape == cursor_) return;
    cursor_ = shape;
    if (auto it = cursors_.find(shape); it != cursors_.end()) SDL_SetCursor(it->second);
}

// Zero or negative times return at once, so a caller may pass the time left in a frame even when
// it has run over.
void SdlPlatform::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace eng
