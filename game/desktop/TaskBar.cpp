/*
 * Turns the task bar's own picture into a health bar by driving its fill amount, and builds a text
 * plate beside the tray the first time a share is shown. The healthText handle is the one record
 * of that plate: ShowHealth builds a plate when the handle is empty, and HideHealth reaches it as
 * the label's parent and hides it for later reuse.
 */
#include "game/desktop/TaskBar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

std::string TaskBar::HealthText(float fraction, const std::string& name) {
    // NaN must be caught first, since clamp would let it through to lround. A share of 0.456 reads
    // "46%", and 0.004 already reads "0%".
    const float share = std::isfinite(fraction) ? std::clamp(fraction, 0.f, 1.f) : 0.f;
    return name + " " + std::to_string(static_cast<int>(std::lround(share * 100.f))) + "%";
}

void TaskBar::ShowHealth(float fraction, const std::string& name) {
    if (eng::Image* image = taskBarImage.get())
        image->fillAmount = std::isfinite(fraction) ? std::clamp(fraction, 0.f, 1.f) : 0.f;
    if (!healthText) {
        using namespace chrome;
        eng::GameObject& plate = Child(gameObject(), "Health");
        auto* rt = plate.rectTransform();
        rt->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
        rt->SetPivot({1.f, 0.5f});
        rt->SetSizeDelta({190.f, 34.f});
        rt->SetAnchoredPosition({-222.f, -1.f});  // left of the 关机 button and the tray
        Fill(plate, nullptr, kGrey, false);
        Bevel(plate, false);
        eng::GameObject& text = Child(plate, "Text");
        Inset(text, 6.f, 0.f, 6.f, 0.f);
        eng::Label& label =
            Text(text, "", kTextSize, {0.6f, 0.f, 0.f, 1.f}, eng::TextAlignH::Center);
        label.wordWrap = false;
        label.ellipsis = true;
        healthText = &label;
    }
    if (eng::Label* label = healthText.get()) {
        label->SetText(HealthText(fraction, name));
        label->gameObject().parent()->SetActive(true);
    }
}

void TaskBar::HideHealth() {
    if (eng::Image* image = taskBarImage.get()) image->fillAmount = 1.f;
    if (eng::Label* label = healthText.get())
        if (eng::GameObject* plate = label->gameObject().parent()) plate->SetActive(false);
}

}  // namespace game
