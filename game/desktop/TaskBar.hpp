#pragma once
// The task bar. Its picture's fill amount doubles as the final level's health bar; while it is
// one, a sunken plate left of the tray clock names it and shows the share left.

#include <string>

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
};

}  // namespace game
