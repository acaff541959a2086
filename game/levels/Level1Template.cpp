/*
 * Stores a build function in the template: for a given root object it lets
 * BlackScreenLaunch::Build create the launch UI first, then adds a Level1 component and fills it
 * with those UI parts and the authored data.
 */
#include "game/levels/Level1Template.hpp"

#include "engine/core/World.hpp"
#include "game/levels/BlackScreenLaunch.hpp"
#include "game/levels/Level1.hpp"

namespace game {

eng::Template Level1Template::Build(const Level1Data& data, const LevelArt& art) {
    // The function keeps its own copies of data and art, because it can run after Build has
    // returned and its reference parameters are gone.
    return eng::Template(
        "Level1",
        [data, art](eng::GameObject& root) {
            const BlackScreenLaunch::Built built =
                BlackScreenLaunch::Build(root, data.successSprite, art);
            const BlackScreenLaunch::Parts& parts = built.parts;

            auto& level = root.AddComponent<Level1>();
            level.levelId = 1;
            level.canvas = parts.canvas;
            level.ApplistId = data.ApplistId;
            level.completePlate = built.plate;
            level.contentIcons = data.contentIcons;
            level.blackScreen = parts.blackScreen;
            level.successImage = parts.successImage;
            level.GrayColor = data.GrayColor;
            level.warnSo = data.warnSo;
            level.warn = parts.warn;
            level.CorrectSetting = data.CorrectSetting;
        },
        false);
}

}  // namespace game
