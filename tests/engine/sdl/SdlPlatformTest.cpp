/*
 * Feeds made-up SDL events through the real event queue and checks what the platform layer makes
 * of them: pointer input, a quit request or a fullscreen toggle. Small builders fill in the SDL
 * events and the expected results, and Open supplies a platform on SDL's offscreen driver with an
 * empty queue. Events take effect only when PollEvents runs, so each one is pushed, polled and
 * then checked.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/sdl/SdlPlatform.hpp"

using namespace eng;

namespace {

// May return null: a function that returns a value cannot use a fatal assertion, so callers must
// check the pointer before using it.
std::unique_ptr<SdlPlatform> Open() {
    // Must come before Create, because SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetEcho(false);
    std::string error;
    SdlPlatformOptions options;
    options.vsync = false;
    auto p = SdlPlatform::Create(options, &error);
    EXPECT_NE(p, nullptr) << error;
    // Left in the queue, these events would be counted with the first step's input.
    if (p) p->PollEvents();  // whatever the window's opening queued
    return p;
}

// `which` names the mouse the event comes from; SDL_TOUCH_MOUSEID there marks a mouse event that
// SDL made from a touch.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL carries the amount twice, whole and precise; the whole one is cut towards zero, so 0.5 would
// give 0 and 0.5.
SDL_Event Wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = int(y);
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    return e;
}
// Finger positions are fractions of the window from 0 to 1, with y down, not points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The defaults describe the mouse: left button, pointer id 0, no touch and no wheel movement.
InputEvent Expect(InputKind kind, glm::vec2 pos, PointerButton b = PointerButton::Left, int id = 0,
                  bool touch = false, glm::vec2 wheel = {}) {
    InputEvent e;
    e.kind = kind;
    e.position = pos;
    e.button = b;
    e.pointerId = id;
    e.isTouch = touch;
    e.wheel = wheel;
    return e;
}

}  // namespace

// Window points (y down) become drawable pixels with the origin at the bottom-left; touches
// count as the left button with ids from 1, reused once their finger lifts.
TEST(SdlPlatform, TurnsSdlInputIntoScreenEvents) {
    auto platform = Open();
    ASSERT_NE(platform, nullptr);
    // The expected positions below are worked out for this size.
    ASSERT_EQ(platform->drawableSize(), glm::ivec2(1280, 720));
    using K = InputKind;
    using B = PointerButton;
    // An empty `expected` means that the event must produce no input at all.
    struct Step {
        const char* what;
        SDL_Event event;
        std::optional<InputEvent> expected;
    };
    // The steps share one platform and depend on their order. A mouse point stands for its pixel's
    // centre: (100, 50) gives x 100.5 and y 720 - 50.5 = 669.5. A finger's fraction is scaled
    // without that half: (0.25, 0.25) gives 320 and 720 - 180 = 540. The wheel events carry no
    // position set here and are expected at the middle press, (640.5, 359.5), so the two ignored
    // presses in between must not move the pointer.
    const std::vector<Step> steps = {
        {"move", Motion(100, 50), Expect(K::Move, {100.5f, 669.5f})},
        {"left press", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
         Expect(K::Press, {10.5f, 699.5f})},
        {"right release", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1279, 719),
         Expect(K::Release, {1279.5f, 0.5f}, B::Right)},
        {"middle press", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 640, 360),
         Expect(K::Press, {640.5f, 359.5f}, B::Middle)},
        {"side buttons are not pointer buttons", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1),
         std::nullopt},
        {"SDL's mouse copy of a touch",
         Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), std::nullopt},
        {"wheel at the pointer", Wheel(2),
         Expect(K::Wheel, {640.5f, 359.5f}, B::Left, 0, false, {0, 2})},
        {"flipped wheel", Wheel(1, SDL_MOUSEWHEEL_FLIPPED),
         Expect(K::Wheel, {640.5f, 359.5f}, B::Left, 0, false, {0, -1})},
        {"first finger", Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f),
         Expect(K::Press, {320, 540}, B::Left, 1, true)},
        {"second finger", Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f),
         Expect(K::Press, {640, 360}, B::Left, 2, true)},
        {"first finger moves", Finger(SDL_FINGERMOTION, 77, 0.75f, 1.f),
         Expect(K::Move, {960, 0}, B::Left, 1, true)},
        {"first finger lifts", Finger(SDL_FINGERUP, 77, 0.75f, 1.f),
         Expect(K::Release, {960, 0}, B::Left, 1, true)},
        {"a new finger takes the free id", Finger(SDL_FINGERDOWN, 79, 0.f, 0.f),
         Expect(K::Press, {0, 720}, B::Left, 1, true)},
        {"a finger never seen going down", Finger(SDL_FINGERMOTION, 80, 0.1f, 0.1f), std::nullopt},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // SDL_PushEvent takes a pointer to a non-const event, so a copy is passed. It returns 1
        // when the event was queued, 0 when a filter dropped it and a negative number on error.
        SDL_Event e = s.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        PlatformEvents out = platform->PollEvents();
        EXPECT_FALSE(out.quit);
        if (!s.expected) {
            EXPECT_TRUE(out.input.empty());
            continue;
        }
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(out.input.size(), 1u);
        const InputEvent &got = out.input[0], &want = *s.expected;
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.button, want.button);
        EXPECT_EQ(got.pointerId, want.pointerId);
        EXPECT_EQ(got.isTouch, want.isTouch);
        EXPECT_FLOAT_EQ(got.position.x, want.position.x);
        EXPECT_FLOAT_EQ(got.position.y, want.position.y);
        EXPECT_EQ(got.wheel, want.wheel);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(platform->PollEvents().quit) << "closing the window asks to quit";
}

TEST(SdlPlatform, DescribesTheDesktopAndTogglesFullscreen) {
    auto platform = Open();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->kind(), PlatformKind::Linux);
    EXPECT_EQ(platform->deviceType(), DeviceType::Desktop);
    // The whole string has to match, so "Linux 6.8" passes and "Linux 6.8.0" does not.
    const std::string os = platform->operatingSystem();
    EXPECT_TRUE(std::regex_match(os, std::regex("Linux [0-9]+\\.[0-9]+"))) << os;
    EXPECT_GT(platform->refreshRate().value(), 0.0);
    platform->SetTargetFrameRate(30);
    EXPECT_EQ(platform->targetFrameRate(), 30);
    double t0 = platform->Now();
    platform->Sleep(0.01);
    // The limit is a tenth of a millisecond under the 10 ms asked for, which leaves room for
    // rounding.
    EXPECT_GE(platform->Now() - t0, 0.0099) << "Now runs in seconds";

    // Both shortcuts toggle, so the checks below hold only when the window starts out windowed.
    ASSERT_FALSE(platform->fullscreen());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&key);
    platform->PollEvents();
    EXPECT_TRUE(platform->fullscreen()) << "F11";
    // The queue holds its own copy of the event, so the same variable can be changed and pushed
    // again. Return is sent with the left Alt modifier and must undo what F11 did.
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&key);
    platform->PollEvents();
    EXPECT_FALSE(platform->fullscreen()) << "Alt+Enter";
}
