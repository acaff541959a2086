#pragma once
// Keeps the window in use inside the zoom view on small touch screens. A window that is shown
// or brought to the front, a message arriving in the chat and the pet speaking ask for
// attention; while the view is zoomed it eases onto what asked last. A full-screen layer of a
// level (a black screen, a running game, a crash, the final fight) shows whole: the view eases
// back to all of it while such a layer is up, and returns to where it was afterwards.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace eng {
class ScreenView;
}

namespace game {

class ViewFollower : public eng::Component {
public:
    // The levels' root: a full-screen layer is a layer under it that something opaque covers.
    eng::Handle<eng::Transform> levels;

    static ViewFollower* Instance();
    // `what` asks to be looked at (its drawn parts' bounds come into the zoomed view).
    static void Attend(eng::GameObject& what);
    // The same for exactly the rect of `area` (a part of a window: a conversation, say).
    static void AttendRect(eng::RectTransform& area);

    // The magnifier: from all of it to the readable scale on the window in use, or back.
    void Toggle();
    bool fullScreenUp() const { return fullScreen_; }
    // The bounds of what `what` draws (inside its masks), as fractions of the screen (x, y,
    // width, height); false when it draws nothing visible. With `ownRect`, its own rect.
    static bool BoundsOf(const eng::GameObject& what, glm::vec4& out, bool ownRect = false);
    // Is a layer under the levels' root covered by something opaque from edge to edge?
    bool FullScreenLayerUp() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Show(eng::ScreenView& view, const eng::GameObject& what, bool ownRect, float zoom);

    eng::Handle<eng::GameObject> pending_;
    bool pendingRect_ = false;
    eng::Handle<eng::GameObject> inUse_;
    bool inUseRect_ = false;
    // What the view was last eased onto (screen fractions), kept in view with the next thing
    // when both fit (the pet's hint beside the replies it speaks of).
    glm::vec4 lastArea_{0.f};
    bool hasLastArea_ = false;
    bool fullScreen_ = false;
    float savedZoom_ = 1.f;
    glm::vec2 savedCentre_{0.5f};
};

}  // namespace game
