/*
 * A left click raises the target's flash to 1 and starts a countdown, which Update runs down by
 * frame time; another click during the flash starts it afresh.
 */
#include "app/ClickCounter.hpp"

#include <string>

#include "engine/core/World.hpp"

namespace app {

void ClickCounter::OnPointerClick(eng::PointerEventData& e) {
    if (e.button != eng::PointerButton::Left) return;
    ++clicks_;
    if (auto* label = status.get())
        label->SetText("你按了 <color=#C0392B>" + std::to_string(clicks_) + "</color> 次按钮");
    if (auto* image = flashTarget.get()) {
        image->material.flash = 1;
        flashLeft_ = flashSeconds;
    }
}

void ClickCounter::Update() {
    // Idle frames stop here, so flash is reset just on the frame that ends the countdown.
    if (flashLeft_ <= 0) return;
    flashLeft_ -= world().deltaTime();
    if (flashLeft_ <= 0)
        if (auto* image = flashTarget.get()) image->material.flash = 0;
}

}  // namespace app
