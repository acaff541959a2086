#pragma once
// The task bar. Its picture's fill amount doubles as the final level's health bar.
//
// The 开始 button opens the start menu, unless a level has taken the button over: while an
// override is set, a click on 开始 calls it instead. An override set with an owner lapses when
// the owner is destroyed; the level manager clears every override when a level goes.

#include <functional>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"

namespace game {

class TaskBar : public eng::Component {
public:
    eng::Handle<eng::Image> taskBarImage;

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
