/*
 * Stores a build function that creates level 2's launch UI under a root object and then connects a
 * Level2 component to it. The UI comes first because the component's handles point at the parts it
 * returns.
 */
#include "game/levels/Level2Template.hpp"

#include "engine/core/World.hpp"
#include "game/levels/DisplayModeLaunch.hpp"
#include "game/levels/Level2.hpp"

namespace game {

eng::Template Level2Template::Build(const Level2Data& data, const LevelArt& art) {
    // Captures copies of data and art, since the function can run after this call has ended.
    return eng::Template(
        "Level2",
        [data, art](eng::GameObject& root) {
            const DisplayModeLaunch::Built built =
                DisplayModeLaunch::Build(root, data.gameSprite, data.successSprite, art);
            const DisplayModeLaunch::Parts& parts = built.parts;

            auto& level = root.AddComponent<Level2>();
            level.levelId = 2;
            level.canvas = parts.canvas;
            level.ApplistId = data.ApplistId;
            level.completePlate = built.plate;
            level.contentIcons = data.contentIcons;
            level.BlackScreenImage = parts.BlackScreenImage;
            level.gameImage = parts.gameImage;
            level.successImage = parts.successImage;
            level.blackBackGroundCanvas = parts.blackBackGroundCanvas;
            // The catalogue is shared rather than copied; the level holds it as const, so it
            // cannot alter it for others.
            level.warnSo = data.warnSo;
            level.warn = parts.warn;
            // Each copy of the level has its own record, which its game's icon will share.
            level.startSetting = std::make_shared<PropertySetting>(data.startSetting);
            level.CorrectSetting = data.CorrectSetting;
        },
        false);
}

}  // namespace game
