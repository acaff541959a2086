/*
 * Builds the template of level 5 in two steps: the callback creates the launch UI under the root,
 * then adds the Level5 component and fills it with that UI's parts and the authored values.
 */
#include "game/levels/Level5Template.hpp"

#include "engine/core/World.hpp"
#include "game/levels/BlackScreenLaunch.hpp"
#include "game/levels/Level5.hpp"

namespace game {

eng::Template Level5Template::Build(const Level5Data& data, const LevelArt& art) {
    // The callback keeps its own copies of data and art, so it does not depend on Build's
    // arguments still being alive.
    return eng::Template(
        "Level5",
        [data, art](eng::GameObject& root) {
            // The UI comes before the level because the fields assigned below refer to its parts.
            const BlackScreenLaunch::Built built =
                BlackScreenLaunch::Build(root, data.successSprite, art);
            const BlackScreenLaunch::Parts& parts = built.parts;

            auto& level = root.AddComponent<Level5>();
            level.levelId = 5;
            level.canvas = parts.canvas;
            level.ApplistId = data.ApplistId;
            level.completePlate = built.plate;
            level.contentIcons = data.contentIcons;
            level.BlackScreenImage = parts.blackScreen;
            level.successImage = parts.successImage;
            level.GrayColor = data.GrayColor;
            level.warnSo = data.warnSo;
            level.warn = parts.warn;
            level.CorrectSetting = data.CorrectSetting;
            level.propertyTextReplaceList = data.propertyTextReplaceList;
            level.VirusSprite = data.VirusSprite;
        },
        false);
}

}  // namespace game
