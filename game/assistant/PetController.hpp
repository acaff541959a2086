#pragma once
// The assistant pet: a small pop-up with the pet's picture and a speech text that fades in at a
// point of the screen, stays, and fades out. There is one pet for the whole game; a new hint
// replaces the one on view at once. Every fade takes a new number from `runCounter`, and a fade
// or a timed disappearance whose number is no longer the latest stops without effect.
//
// A timed hint stays while the pointer rests on the pop-up; a click on it, or on the pet's
// button by the 开始 button once it has gone, shows the last timed hint again for its time.
// Where it stands: the first of a few candidate places (the asked point, then beside whatever
// it would cover, then the view's corners) whose rect covers none of `keepClear`. While the
// screen is zoomed on a touch screen, "the view" is the part the zoom view shows (where it will
// show once it has brought in what the hint is about); when the zoom view moves on while the pet
// is up and leaves part of it outside, it finds its place again in the new view.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/desktop/App.hpp"

namespace game {

// A world-space rectangle (x0, y0) - (x1, y1).
struct WorldBox {
    glm::vec2 min{0.f}, max{0.f};
    bool Overlaps(const WorldBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    static WorldBox Of(const eng::RectTransform& rect);
};

class PetController : public eng::Component,
                      public eng::PointerEnterHandler,
                      public eng::PointerExitHandler,
                      public eng::PointerClickHandler {
public:
    eng::Handle<eng::Label> PetText;            // the speech text
    eng::Handle<eng::RectTransform> rectTrans;  // the pop-up's rect, moved to the asked point
    eng::Handle<eng::FadeGroup> fadeGroup;      // alpha, input and click blocking of the pop-up
    int runCounter = 0;                         // number of the latest fade-in or fade-out
    float appearTime = 0.5f;                    // length of the fade-in, seconds
    float disappearTime = 0.5f;                 // length of the fade-out, seconds
    eng::Handle<eng::Image> petImage;           // the pet's picture (the fifth level swaps it)
    eng::Handle<eng::GameObject> replayButton;  // by the 开始 button: the last hint again
    // What the pop-up must not cover, while active: the texts and buttons a hint leads to. The
    // levels set it before each hint.
    std::vector<eng::Handle<eng::RectTransform>> keepClear;
    // What the next hint is about (an icon beside it), shown with it in a zoomed view; cleared
    // by that hint.
    eng::Handle<eng::GameObject> about;

    // Sets the text, moves the pop-up to the world point `position` and fades it in; it stays
    // until something hides it.
    void ShowAtWithText(glm::vec3 position, std::string text);
    // Plays "PetMessage", shows the text at `position` as above, and fades out after
    // `disappearTime` seconds on view unless a newer fade has started meanwhile.
    void ShowAtWithTextThenDisappear(glm::vec3 position, std::string text, float disappearTime);
    void StartShow();
    // Fades in, then keeps the pop-up fully on screen.
    void StartShow(BasicDelegate callBack);
    void StartUnShow();
    void StartUnShow(BasicDelegate callBack);
    void StartWaitAndDisapper(float disappearTime);
    void VoidDelegate() {}
    // The last timed hint again, where it was asked and for the time it first had.
    void ReplayLastHint();
    // A new level: the last level's hint is not brought back (its button goes until the next).
    void ForgetLastHint();
    bool hovered() const { return hovered_; }
    // Where the pop-up stands for a hint asked at `asked` (its bottom-left corner), see above.
    glm::vec3 ClearPlace(glm::vec3 asked);
    // Whether an object is to be seen: active, and on a UI layer that is enabled.
    static bool OnView(const eng::GameObject& object);
    // The part of a rect the player can see (clipped by scroll views), if any.
    static std::optional<WorldBox> ShownBox(const eng::RectTransform& rect);

    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;

    // The timed routines behind the operations above; they run on the pet's own object.
    eng::Routine Showing(BasicDelegate callBack);
    eng::Routine UnShowing(BasicDelegate callBack);
    // Takes the current run number (that of the fade-in just started), waits `disappearTime`
    // seconds and fades out if no fade has started since.
    eng::Routine WaitAndDisapper(float disappearTime);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Hint {
        glm::vec3 position{0.f};
        std::string text;
        float seconds = 0.f;
    };
    Hint last_;
    bool hasLast_ = false;
    bool hovered_ = false;
    glm::vec3 asked_{0.f};  // where the hint on view was asked to stand
    // The world rect the pet must stand in (the zoomed view's), when there is one.
    bool Bounds(glm::vec2& lo, glm::vec2& hi) const;
    // Where the pop-up would stand with its bottom-left corner at `at`, held inside the view.
    WorldBox BoxAt(glm::vec3 at);
    bool Clear(const WorldBox& box) const;
    void SetText(std::string text);
    void MoveTo(glm::vec3 position);
    void SetAlpha(float alpha);
    float Alpha() const;
    void SetInteractive(bool on);
};

}  // namespace game
