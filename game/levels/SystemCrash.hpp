#pragma once
// What the levels whose game takes the whole computer down have in common: the system error
// that counts to 100% before its button may reboot, the desktop coming back from under the
// launch overlay at the end of the reboot, and the assistant's word after it.

#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Label.hpp"

namespace game {

class SystemCrash {
public:
    // How long the system error takes to count from 0% to 100%.
    static constexpr float kCountSeconds = 3.f;
    // How long the launch overlay takes to fade off the desktop after a reboot.
    static constexpr float kFadeOffSeconds = 0.3f;
    // The assistant's word once the desktop is back.
    static constexpr const char* kRebootHint =
        "系统在未正常关机的情况下重新启动。<br>或需打开浏览器以联网查找解决方式。";

    // The system error: "Crash", `screen` shown at "0%", the count in whole percent frame by
    // frame for three seconds, then exactly "100%". The button on `screen` itself loses every
    // handler at the start and gets `onReboot` only at 100%, so it does nothing while counting.
    static eng::Routine CountToHundred(eng::World& world, eng::Handle<eng::GameObject> screen,
                                       eng::Handle<eng::Label> percent, eng::Delegate<> onReboot);
    // `group` at alpha 1 for a frame, then faded towards 0 over `seconds` (its last frame is
    // left just above 0: whoever resets the overlay next hides it).
    static eng::Routine FadeOff(eng::World& world, eng::Handle<eng::FadeGroup> group,
                                float seconds = kFadeOffSeconds);
    // "37%": `t` of `total` in whole percent, rounded.
    static std::string Percent(float t, float total);
    // Hidden and click-through, or on view and taking clicks and input.
    static void SetGroup(eng::FadeGroup* group, float alpha, bool active);
};

}  // namespace game
