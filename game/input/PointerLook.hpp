#pragma once
// Which pointer the mouse shows: busy from a game's launch until its outcome is on screen (a
// level layer's black screen, crash, warning or panel over the middle of the view, or at most
// a few seconds), else the hand over whatever takes a click (an interactable control, an icon,
// a link), else the arrow. The platform draws it (SetCursor); touch screens show none.
//
// What lies under the pointer is looked up again only when the pointer's world point or the
// scene (World::sceneChanges: transforms, rects, the tree, what layouts read) changed. What
// the scene does not count (a graphic's raycastTarget, a fade group's blocksRaycasts, a
// layer's sort order) shows within kRefreshFrames. Whether the object found takes a click is
// asked every frame.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/platform/Platform.hpp"

namespace eng {
class Camera;
class EventSystem;
class GameObject;
}  // namespace eng

namespace game {

class PointerLook : public eng::Component {
public:
    // Level layers (the launches' black screens, crashes, warnings and panels) from this sort
    // order up count as a launch's outcome.
    int outcomeOrder = 920;
    float longestBusy = 8.f;  // seconds
    // The most frames a look is kept however still the scene (a quarter second at 60 Hz).
    static constexpr int kRefreshFrames = 15;

    static PointerLook* Instance();

    void BeginBusy();
    void EndBusy() { busy_ = false; }
    bool busy() const { return busy_; }
    // What the pointer shows now (also told to the current platform each frame).
    eng::CursorShape shape() const { return shape_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    bool OutcomeShown() const;
    eng::CursorShape Wanted();
    // The top-most element under the pointer: the kept one while nothing it depends on moved.
    eng::GameObject* TopUnderPointer(eng::EventSystem& events);

    bool busy_ = false;
    double busySince_ = 0.0;
    eng::CursorShape shape_ = eng::CursorShape::Arrow;

    // The last look: what was found, and at what world point, through which camera, at what
    // count of scene changes, how many frames ago.
    eng::Handle<eng::GameObject> top_;
    bool looked_ = false;
    const eng::Camera* lookedThrough_ = nullptr;
    glm::vec3 lookedAt_{0.f};
    uint64_t lookedChanges_ = 0;
    int keptFrames_ = 0;
};

}  // namespace game
