#pragma once
// The assistant pet: a small pop-up with the pet's picture and a speech text that fades in at a
// point of the screen, stays, and fades out. There is one pet for the whole game; a new hint
// replaces the one on view at once. Every fade takes a new number from `runCounter`, and a fade
// or a timed disappearance whose number is no longer the latest stops without effect.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/desktop/App.hpp"

namespace game {

class PetController : public eng::Component {
public:
    eng::Handle<eng::Label> PetText;            // the speech text
    eng::Handle<eng::RectTransform> rectTrans;  // the pop-up's rect, moved to the asked point
    eng::Handle<eng::FadeGroup> fadeGroup;      // alpha, input and click blocking of the pop-up
    int runCounter = 0;                         // number of the latest fade-in or fade-out
    float appearTime = 0.5f;                    // length of the fade-in, seconds
    float disappearTime = 0.5f;                 // length of the fade-out, seconds
    eng::Handle<eng::Image> petImage;           // the pet's picture (the fifth level swaps it)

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

    // The timed routines behind the operations above; they run on the pet's own object.
    eng::Routine Showing(BasicDelegate callBack);
    eng::Routine UnShowing(BasicDelegate callBack);
    // Takes the current run number (that of the fade-in just started), waits `disappearTime`
    // seconds and fades out if no fade has started since.
    eng::Routine WaitAndDisapper(float disappearTime);

protected:
    void Awake() override;

private:
    void SetText(std::string text);
    void MoveTo(glm::vec3 position);
    void SetAlpha(float alpha);
    float Alpha() const;
    void SetInteractive(bool on);
};

}  // namespace game
