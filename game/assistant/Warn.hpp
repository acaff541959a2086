#pragma once
// The warning dialog: the error box shown when an application fails to run. It shows the
// failing application's icon and name, a warning icon and text, and one button that the level
// binds to its own handler. Behind it lies a shadow that can be switched on and off and can
// flash; hiding the dialog ends a flash and gives the shadow its authored alpha back.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/widgets/Button.hpp"
#include "game/assistant/WarnData.hpp"

namespace game {

class App;

class Warn : public eng::Component {
public:
    eng::Handle<eng::Image> appIcon;
    eng::Handle<eng::Label> appName;
    eng::Handle<eng::Label> warnText;
    eng::Handle<eng::Image> warnIcon;
    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> shadow;
    float ShadowOgAlpha = 0.f;  // the shadow's authored alpha, taken when the dialog is created
    int ShakeID = 0;            // number of the latest flash; also raised when the dialog hides

    void Init(eng::SpritePtr appSprite, const std::string& appStr);
    // The icon's current picture and its title without line breaks.
    void Init(App* app);
    void SetWarn(const WarnData& data);
    // Plays "Warn" (also when already shown), then shows the dialog.
    void ShowWarn();
    void UnShowWarn();
    void EnableShadow();
    void DisableShadow();
    // Plays "ShadowShake" and flashes the shadow for a second; a newer flash takes over.
    void StartShadowShake();
    // The flash: the alpha swings between 0 and 1 four times a second for one second, then
    // returns to ShadowOgAlpha.
    eng::Routine ShadowShake();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetShadowAlpha(float alpha);
};

}  // namespace game
