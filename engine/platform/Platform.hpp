#pragma once
// Everything a platform backend provides (desktop window, web page, or nothing at all for
// tests). The game loop asks the platform for input and time; the game asks it the questions
// below. Backends: SdlPlatform (desktop), the web backend, HeadlessPlatform (tests).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Camera.hpp"
#include "engine/ui/EventSystem.hpp"

namespace eng {

enum class PlatformKind { Linux, Windows, MacOS, Android, IPhone, Web, Headless };
enum class DeviceType { Desktop, Handheld, Unknown };

struct RefreshRate {
    unsigned numerator = 60;
    unsigned denominator = 1;
    double value() const { return denominator ? double(numerator) / double(denominator) : 0.0; }
};

// The mouse pointer's pictures: the default arrow, the hand over what takes a click, busy.
enum class CursorShape { Arrow, Hand, Busy };

// What a platform reports besides pointer input.
struct PlatformEvents {
    std::vector<InputEvent> input;
    bool quit = false;
    bool resized = false;
    bool exposed = false;  // the window's picture was lost (uncovered, restored)
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual PlatformKind kind() const = 0;
    virtual DeviceType deviceType() const = 0;
    // The operating system's description (on the web: the browser's user agent).
    virtual std::string operatingSystem() const = 0;
    virtual RefreshRate refreshRate() const = 0;

    virtual bool vsync() const = 0;
    virtual void SetVSync(bool on) = 0;
    // Frames per second to aim for; -1 leaves pacing to the platform (vsync).
    virtual int targetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int fps) = 0;

    // Drawable size in pixels.
    virtual glm::ivec2 drawableSize() const = 0;
    // Drawable pixels per point of the platform's own measure (CSS pixels on the web).
    virtual float pixelsPerPoint() const { return 1.f; }
    // Seconds since some fixed point; only differences matter.
    virtual double Now() const = 0;
    virtual PlatformEvents PollEvents() = 0;
    // Shows the frame just drawn.
    virtual void Present() {}
    // Waits (or not) until the next frame should start.
    virtual void Sleep(double seconds) { (void)seconds; }

    // Typed text wanted (a text field has the focus): the platform reports Text events and
    // shows an on-screen keyboard where it has one. Called every frame; cheap when unchanged.
    virtual void SetTextInput(bool on) { (void)on; }

    // The pointer's pictures, RGBA8 rows from the top, the hot spot in pixels from the top-left
    // corner. Shapes not defined keep the system's own pointer. Touch screens show none.
    virtual void DefineCursor(CursorShape shape, int width, int height,
                              const std::vector<uint8_t>& rgba, glm::ivec2 hotSpot) {
        (void)shape, (void)width, (void)height, (void)rgba, (void)hotSpot;
    }
    // Shows one of the shapes; cheap when it is the one shown.
    virtual void SetCursor(CursorShape shape) { cursor_ = shape; }
    CursorShape cursor() const { return cursor_; }

    virtual void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The platform the game runs on; set by whoever runs the game loop.
    static Platform* Current();
    static void SetCurrent(Platform* p);

protected:
    bool quitRequested_ = false;
    CursorShape cursor_ = CursorShape::Arrow;
};

// The part of a window the design aspect fills, centred, with bars on the other sides.
PixelRect Letterbox(glm::ivec2 drawable, float designAspect);

}  // namespace eng
