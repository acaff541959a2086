#pragma once
// The magnifier in the tray, on touch screens only: a tap zooms the screen to the readable
// scale on the window in use, the next tap shows all of it again. A way in and out of the zoom
// view for a player who does not pinch: while zoomed it leaves the tray for the bottom-right
// corner of what the window shows, at the size it had, so that it is always at hand.
//
// Something that asked for the view while the player reads another window (a message in the
// chat, say) shows as a blinking dot on the lens; the tap then goes to it.

#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace game {

class TaskBar;

class TrayMagnifier : public eng::Component, public eng::PointerClickHandler {
public:
    eng::Handle<eng::Image> image;
    eng::Handle<eng::Image> notice;  // the dot: something waits

    // Left of the 关机 button on the task bar, drawn with `picture` (a plain lens without).
    static TrayMagnifier& Build(TaskBar& taskBar, const eng::SpritePtr& picture);

    void OnPointerClick(eng::PointerEventData& e) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    glm::vec2 home_{0.f};  // its place in the tray (anchored position)
};

}  // namespace game
