/*
 * Plays input into a World and steps it at a fixed frame length. The input helpers fill an
 * InputEvent, queue it on the EventSystem and run one frame, so a press and its release fall in
 * different frames. Mouse calls share mouse_, the last mouse position, and send a Move first when
 * the next action is elsewhere; touch calls leave it alone. Queries look objects up by path or
 * raycast through the same EventSystem, and return a neutral value when nothing is found.
 */
#include "engine/testing/TestDriver.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextSource.hpp"

namespace eng {

TestDriver::TestDriver(World& world, double frameStep) : world_(world), step_(frameStep) {
    events_ = world.GetSystem<EventSystem>();
    // A world that already has an EventSystem keeps it, so the driver feeds the same one that the
    // world's UI uses.
    if (!events_) events_ = &world.AddSystem<EventSystem>(world);
}

void TestDriver::Frames(int n) {
    for (int i = 0; i < n; ++i)
        world_.RunFrame(step_);
}

void TestDriver::Seconds(double s) {
    if (world_.clock().timeScale <= 0.0) {
        // A still clock: the frames that many real seconds take.
        for (double t = 0.0; t < s - 1e-9; t += step_)
            world_.RunFrame(step_);
        return;
    }
    // The 1e-9 slack keeps rounding in the summed steps from costing an extra frame: 0.5 s at 1/60
    // is meant to take 30 frames, not 31.
    const double end = world_.time() + s - 1e-9;
    while (world_.time() < end)
        world_.RunFrame(step_);
}

bool TestDriver::IsActive(std::string_view path) const {
    auto* o = Find(path);
    return o && o->activeInHierarchy();
}

glm::vec4 TestDriver::Color(std::string_view path) const {
    auto* o = Find(path);
    auto* g = o ? o->GetComponent<Graphic>() : nullptr;
    // A missing object and one without a Graphic both read as transparent black.
    return g ? g->color : glm::vec4(0.f);
}

std::string TestDriver::Text(std::string_view path) const {
    auto* o = Find(path);
    if (!o) return {};
    // The first component that is also a TextSource supplies the text; later ones are not looked
    // at.
    for (auto& c : o->components())
        if (auto* t = dynamic_cast<TextSource*>(c.get())) return t->displayedText();
    return {};
}

glm::vec2 TestDriver::ScreenPointOf(const GameObject& object) const {
    Camera* cam = events_->camera();
    auto* rt = object.rectTransform();
    if (!cam) return glm::vec2(0.f);
    // The rect's centre is in local coordinates, so TransformPoint takes it to world space before
    // the camera projects it.
    glm::vec3 world = rt ? rt->TransformPoint(glm::vec3(rt->rect().center(), 0.f))
                         : object.transform().position();
    return cam->WorldToScreenPoint(world);
}

glm::vec2 TestDriver::ScreenPointOf(std::string_view path) const {
    auto* o = Find(path);
    if (!o) {
        Log::Error("test driver: no object at '" + std::string(path) + "'");
        // Click by path passes this point on, so a wrong path still sends its events, at (-1, -1).
        return glm::vec2(-1.f);
    }
    return ScreenPointOf(*o);
}

std::vector<std::string> TestDriver::HitNames(glm::vec2 screen) const {
    std::vector<std::string> out;
    for (auto& r : events_->RaycastAll(screen))
        out.push_back(r.object->name());
    return out;
}

void TestDriver::Send(InputKind kind, glm::vec2 p, PointerButton b, bool touch, int id,
                      glm::vec2 wheel) {
    InputEvent e;
    e.kind = kind;
    e.position = p;
    e.button = b;
    e.isTouch = touch;
    e.pointerId = id;
    e.wheel = wheel;
    events_->Queue(e);
    Frames(1);
}

void TestDriver::Move(glm::vec2 p) {
    mouse_ = p;
    Send(InputKind::Move, p, PointerButton::Left, false, 0);
}

void TestDriver::Press(glm::vec2 p, PointerButton b) {
    // A click at a new point takes three frames (move, press, release), one at the current point
    // takes two.
    if (p != mouse_) Move(p);
    Send(InputKind::Press, p, b, false, 0);
}

void TestDriver::Release(glm::vec2 p, PointerButton b) {
    if (p != mouse_) Move(p);
    Send(InputKind::Release, p, b, false, 0);
}

void TestDriver::Click(glm::vec2 p, PointerButton b) {
    Press(p, b);
    Release(p, b);
}

void TestDriver::Click(std::string_view path, PointerButton b) {
    Click(ScreenPointOf(path), b);
}

GameObject* TestDriver::TopAt(glm::vec2 screen) const {
    auto hits = events_->RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().object;
}

bool TestDriver::ClickOn(const GameObject& object, PointerButton b) {
    // The point and the top-most hit are taken before the click, because the frames it runs may
    // move, hide or replace what is there.
    const glm::vec2 p = ScreenPointOf(object);
    GameObject* top = TopAt(p);
    const bool reached = top && top->IsChildOf(&object);
    if (!reached) {
        std::string message =
            "test driver: '" + object.path() + "' is not what a click at its centre hits (";
        if (top)
            message.append("'").append(top->path()).append("' is on top)");
        else
            message += "nothing is there)";
        Log::Warning(message);
    }
    Click(p, b);
    return reached;
}

void TestDriver::Hold(glm::vec2 p, double seconds, PointerButton b) {
    Press(p, b);
    Seconds(seconds);
    Release(p, b);
}

void TestDriver::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        // From (0, 0) to (80, 0) in 8 steps this moves to x = 10, 20, up to 80. With steps at 0
        // the loop is skipped and Release makes the one move to the end point.
        mouse_ = from + (to - from) * (float(i) / float(steps));
        Send(InputKind::Move, mouse_, PointerButton::Left, false, 0);
    }
    Release(to);
}

void TestDriver::Wheel(glm::vec2 p, float dy) {
    if (p != mouse_) Move(p);
    Send(InputKind::Wheel, p, PointerButton::Left, false, 0, {0.f, dy});
}

void TestDriver::PressKey(Key key) {
    // Key and text events carry no pointer data, so they bypass Send and leave mouse_ as it was.
    InputEvent e;
    e.kind = InputKind::Key;
    e.key = key;
    events_->Queue(e);
    Frames(1);
}

void TestDriver::Type(std::string_view text) {
    InputEvent e;
    e.kind = InputKind::Text;
    e.text = std::string(text);
    events_->Queue(e);
    Frames(1);
}

void TestDriver::TouchPress(glm::vec2 p, int finger) {
    Send(InputKind::Press, p, PointerButton::Left, true, finger);
}
void TestDriver::TouchMove(glm::vec2 p, int finger) {
    Send(InputKind::Move, p, PointerButton::Left, true, finger);
}
void TestDriver::TouchRelease(glm::vec2 p, int finger) {
    Send(InputKind::Release, p, PointerButton::Left, true, finger);
}
void TestDriver::Tap(glm::vec2 p, int finger) {
    TouchPress(p, finger);
    TouchRelease(p, finger);
}

}  // namespace eng
