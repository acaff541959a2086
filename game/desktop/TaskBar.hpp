#pragma once
// The task bar. Its picture's fill amount doubles as the final level's health bar; while it is
// one, a sunken plate left of the tray clock names it and shows the share left.
//
// The 开始 button opens the start menu, unless a level has taken the button over: while an
// override is set, a click on 开始 calls it instead. An override set with an owner lapses when
// the owner is destroyed; the level manager clears every override when a level goes.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

namespace game {

class TaskBar : public eng::Component {
public:
    eng::Handle<eng::Image> taskBarImage;
    eng::Handle<eng::Label> healthText;  // the plate's text while the bar is a health bar

    // Fills the bar to `fraction` (0..1) and shows "`name` NN%" in the plate (made on first use).
    void ShowHealth(float fraction, const std::string& name);
    // The bar is the desktop's again: full, without the plate.
    void HideHealth();
    // The plate's text as "name NN%" for a fraction; the share is rounded and held in 0..100.
    static std::string HealthText(float fraction, const std::string& name);

    void SetStartOverride(std::function<void()> action, eng::Component* owner = nullptr) {
        startOverride_ = std::move(action);
        overrideOwner_ = owner;
        ownedOverride_ = owner != nullptr;
    }
    void ClearStartOverride() { SetStartOverride(nullptr); }
    bool hasStartOverride() const {
        return startOverride_ && (!ownedOverride_ || overrideOwner_.get());
    }
    // Runs the override when there is one; false when 开始 should open the menu.
    bool RunStartOverride() {
        if (!hasStartOverride()) return false;
        auto action = startOverride_;  // the action may replace or clear itself
        action();
        return true;
    }

private:
    std::function<void()> startOverride_;
    eng::Handle<eng::Component> overrideOwner_;
    bool ownedOverride_ = false;
};

}  // namespace game
