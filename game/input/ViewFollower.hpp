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

    // The magnifier: from all of it to the readable scale on the window in use, or back.
    void Toggle();
    bool fullScreenUp() const { return fullScreen_; }
    // The bounds of what `what` draws, as fractions of the screen (x, y, width, height); false
    // when it draws nothing visible.
    static bool BoundsOf(const eng::GameObject& what, glm::vec4& out);
    // Is a layer under the levels' root covered by something opaque from edge to edge?
    bool FullScreenLayerUp() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Show(eng::ScreenView& view, const eng::GameObject& what, float zoom);

    eng::Handle<eng::GameObject> pending_;
    eng::Handle<eng::GameObject> inUse_;
    bool fullScreen_ = false;
    float savedZoom_ = 1.f;
    glm::vec2 savedCentre_{0.5f};
};

}  // namespace game
