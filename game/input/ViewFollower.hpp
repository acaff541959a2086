#pragma once
// Keeps the window in use inside the zoom view on small touch screens. A window that is shown
// or brought to the front, a message arriving in the chat and the pet speaking ask for
// attention; while the view is zoomed it eases onto what asked last. A full-screen layer of a
// level (a black screen, a running game, a crash, the final fight) shows whole: the view eases
// back to all of it while such a layer is up, and returns to where it was afterwards.
//
// A window larger than the zoomed view keeps what the player must reach in view: its row of
// buttons (确定, 取消 ...) with as much of the window above it as fits. A menu or pop-up comes
// into view moving the view no more than needed, without becoming the window in use.
//
// What asks on its own (a message arriving, replies offered, the pet's remark) while the
// player is busy in another window (touched the screen in the last few seconds) does not take
// the view from under them: a window waits until they have left the screen alone for a while,
// a remark is not followed. What comes of the player's own touch (a window or icon it opens)
// is followed at once.
//
// Reading is not leaving the screen alone: while the window the player's touch brought (or
// last touched) is still up and in the zoomed view, or a menu they opened is, what asks on its
// own from elsewhere waits however long they read. It shows itself on the tray's magnifier
// (`waiting()`), and a tap there, or on a part of its window in view, goes to it; it comes on
// its own once the player has moved elsewhere (touched another window, panned away, closed
// theirs) and left the screen alone.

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
    // `what` asks to be looked at (its drawn parts' bounds come into the zoomed view); `with`,
    // when given, comes into view beside it if both fit (the icon the pet's hint is about).
    static void Attend(eng::GameObject& what, eng::GameObject* with = nullptr);
    // A menu or a pop-up just shown: brought into view, while the window in use stays what
    // it was.
    static void AttendPopup(eng::GameObject& popup);
    // A remark (the pet's bubble, with what it is about as `with` above): in view long enough
    // to read it, then the view goes back to the window in use.
    static void AttendRemark(eng::GameObject& bubble, eng::GameObject* about = nullptr);
    static constexpr double kRemarkSeconds = 3.5;
    // A touch this recent made what asks now; one this recent makes the player busy.
    static constexpr double kCausedSeconds = 0.5;
    static constexpr double kBusySeconds = 6.0;
    // The pop-up has gone: back onto the window in use (unless something else asked).
    static void Resume();
    // The same for exactly the rect of `area` (a part of a window: a conversation, say).
    static void AttendRect(eng::RectTransform& area);

    // The magnifier: from all of it to the readable scale on the window in use, or back; with
    // something waiting while zoomed, onto that at the zoom there is.
    void Toggle();
    // Is something that asked waiting behind the window the player reads?
    bool waiting() const;
    // While the view is zoomed (and no full-screen layer is up): the world rect the view shows
    // once it has got where it is going, a little inside its edges, for a menu or a remark to
    // open wholly in view. With `about` (what a remark is about), where the view will be once
    // it has brought `about` in too, when it is to follow the remark.
    static bool ShownWorldArea(eng::World& world, glm::vec2& lo, glm::vec2& hi,
                               const eng::GameObject* about = nullptr);
    // The same for what the view shows this moment (where the finger that opens a menu is).
    static bool ShownWorldAreaNow(eng::World& world, glm::vec2& lo, glm::vec2& hi);
    bool fullScreenUp() const { return fullScreen_; }
    // The bounds of what `what` draws (inside its masks), as fractions of the screen (x, y,
    // width, height); false when it draws nothing visible. With `ownRect`, its own rect.
    static bool BoundsOf(const eng::GameObject& what, glm::vec4& out, bool ownRect = false);
    // Is a layer under the levels' root covered by something opaque from edge to edge?
    bool FullScreenLayerUp() const;
    // The part of `area` (the bounds of `window`) to keep in view when it is larger than the
    // view at `zoom`: the lowest row of its buttons and as much above it as fits, its top
    // when it has no buttons outside scrolled lists.
    static glm::vec4 ReachablePart(const eng::GameObject& window, glm::vec4 area, float zoom);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Show(eng::ScreenView& view, const eng::GameObject& what, bool ownRect, float zoom,
              const eng::GameObject* with = nullptr);

    // What asks to be looked at: weak (back to the window in use), on its own (a message
    // arriving), or made by the player's touch just now; the stronger keeps the frame's view.
    enum class Strength { Weak, Arrival, Caused };
    struct Request {
        eng::Handle<eng::GameObject> what;
        eng::Handle<eng::GameObject> with;
        bool rect = false;    // exactly its own rect
        bool popup = false;   // a menu, a pop-up or a remark: not the window in use
        bool remark = false;  // the view goes back after a while
        Strength strength = Strength::Arrival;
    };
    static void Offer(const Request& r);
    Request pending_;
    double resumeAt_ = -1.0;  // game time to go back to the window in use (after a remark)
    void OnPress();
    double lastTouch_ = -1e9;  // game time the player last had a finger (or button) down
    // A window that asked while the player was busy elsewhere.
    Request deferred_;
    // Is the player reading: the window in use was brought by their touch or touched last, and
    // a menu or pop-up their touch opened (while it is up).
    bool focusHeld_ = false;
    eng::Handle<eng::GameObject> heldPopup_;
    bool Reading(const eng::ScreenView& view) const;
    bool PopupHeld() const;
    static bool WorldArea(eng::World& world, glm::vec2& lo, glm::vec2& hi,
                          const eng::GameObject* about, bool now);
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
