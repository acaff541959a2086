#pragma once
// The authored values of level 8 (content/levels/level8.json), as its template puts them on the
// level, its loading screen and the game's launcher.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/ContentIcon.hpp"
#include "game/levels/LoadingPhase.hpp"
#include "game/levels/LoadingText.hpp"

namespace game {

struct Level8Data {
    std::vector<int> ApplistId{6};  // the game first: the checks read the first application
    PropertySetting startSetting;   // what the game's icon arrives with
    PropertySetting CorrectSetting;
    std::shared_ptr<const WarnSo> warnSo = std::make_shared<WarnSo>();
    std::vector<LoadingText> LoadingTextList;  // ascending in Percent
    std::vector<LoadingPhase> LoadingPhases;   // four: three checked, the last to the full bar
    // The warning dialog's shadow: its colour, and as alpha the one a flash returns to.
    glm::vec4 warnShadow{0.f, 0.f, 0.f, 0.5f};
    std::vector<ContentIcon> contentIcons;  // the five rows of the completion panel
    eng::SpritePtr gameSprite;              // the city running (the whole view)
    eng::SpritePtr loadingSprite;           // the loading screen (the whole view)
    eng::SpritePtr loadingFrameSprite;      // the bar's slot
    eng::SpritePtr loadingBarSprite;        // the bar, filled from the left
    eng::SpritePtr errorSprite;             // the error background (the whole view)
    eng::SpritePtr launcherSprite;          // the launcher's title art, the whole window
    eng::SpritePtr launcherButtonSprite;    // the launcher's two buttons
};

}  // namespace game
