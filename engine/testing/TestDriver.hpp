#pragma once
// Plays a headless world the way a player does: pointer input at screen points, frames at a
// fixed step, and reads of what is on screen (objects, activation, colours, texts).

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.hpp"
#include "engine/ui/EventSystem.hpp"

namespace eng {

class TestDriver {
public:
    explicit TestDriver(World& world, double frameStep = 1.0 / 60.0);

    World& world() { return world_; }
    EventSystem& events() { return *events_; }
    double frameStep() const { return step_; }

    // Time.
    void Frames(int n = 1);
    // Frames until at least `s` seconds of game time have passed (of real time while the clock
    // stands still).
    void Seconds(double s);

    // Objects. Paths as World::Find takes them.
    GameObject* Find(std::string_view path) const { return world_.Find(path); }
    bool IsActive(std::string_view path) const;     // exists and is active in the hierarchy
    glm::vec4 Color(std::string_view path) const;   // the object's graphic colour
    std::string Text(std::string_view path) const;  // the object's label text, markup included
    // Where an object's rect centre is on screen (what a player would aim at).
    glm::vec2 ScreenPointOf(const GameObject& object) const;
    glm::vec2 ScreenPointOf(std::string_view path) const;
    // Names of everything under a screen point, top-most first.
    std::vector<std::string> HitNames(glm::vec2 screen) const;

    // Mouse. Every call queues its event and runs one frame.
    void Move(glm::vec2 screen);
    void Press(glm::vec2 screen, PointerButton button = PointerButton::Left);
    void Release(glm::vec2 screen, PointerButton button = PointerButton::Left);
    void Click(glm::vec2 screen, PointerButton button = PointerButton::Left);
    void Click(std::string_view path, PointerButton button = PointerButton::Left);
    // Clicks the centre of an object's rect the way a player aims at it. False (and a log
    // line naming what is on top) when the top-most element there is neither the object nor
    // inside it: something covers it, or it is hidden. The click is sent either way.
    bool ClickOn(const GameObject& object, PointerButton button = PointerButton::Left);
    // The top-most element under a screen point, or nullptr.
    GameObject* TopAt(glm::vec2 screen) const;
    // Press, keep the button down for `seconds`, release.
    void Hold(glm::vec2 screen, double seconds, PointerButton button = PointerButton::Left);
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8);
    void Wheel(glm::vec2 screen, float dy);

    // Keyboard. Every call queues its event and runs one frame. Type sends the text as one
    // text event, as a platform reports typed text.
    void PressKey(Key key);
    void Type(std::string_view text);

    // Touch (finger ids from 1).
    void TouchPress(glm::vec2 screen, int finger = 1);
    void TouchMove(glm::vec2 screen, int finger = 1);
    void TouchRelease(glm::vec2 screen, int finger = 1);
    void Tap(glm::vec2 screen, int finger = 1);

private:
    void Send(InputKind kind, glm::vec2 p, PointerButton b, bool touch, int id,
              glm::vec2 wheel = {});

    World& world_;
    EventSystem* events_;
    double step_;
    glm::vec2 mouse_{0.f};
};

}  // namespace eng
