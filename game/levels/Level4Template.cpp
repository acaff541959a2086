/*
 * Builds the template that assembles level 4 on a root object: first the launch's UI, then the
 * level component wired to it and filled with the authored values. The builder function holds its
 * own copies of the data and art, so the template does not depend on the caller's arguments
 * staying alive.
 */
#include "game/levels/Level4Template.hpp"

#include "engine/core/World.hpp"
#include "game/levels/DisplayModeLaunch.hpp"
#include "game/levels/Level4.hpp"

namespace game {

eng::Template Level4Template::Build(const Level4Data& data, const LevelArt& art) {
    return eng::Template(
        "Level4",
        [data, art](eng::GameObject& root) {
            // The UI has to come first, because the level only takes over handles to what is built
            // here.
            const DisplayModeLaunch::Built built =
                DisplayModeLaunch::Build(root, data.gameSprite, data.successSprite, art);
            const DisplayModeLaunch::Parts& parts = built.parts;

            auto& level = root.AddComponent<Level4>();
            level.levelId = 4;
            level.canvas = parts.canvas;
            level.ApplistId = data.ApplistId;
            level.completePlate = built.plate;
            level.contentIcons = data.contentIcons;
            level.BlackScreenImage = parts.BlackScreenImage;
            level.gameImage = parts.gameImage;
            level.successImage = parts.successImage;
            level.blackBackGroundCanvas = parts.blackBackGroundCanvas;
            // Copies of the level share this one catalogue, which works because it is const.
            level.warnSo = data.warnSo;
            level.warn = parts.warn;
            // Each copy of the level has its own record, which its game's icon will share.
            level.startSetting = std::make_shared<PropertySetting>(data.startSetting);
            level.CorrectSetting = data.CorrectSetting;
            level.propertyTextReplaceList = data.propertyTextReplaceList;
        },
        false);
}

}  // namespace game
