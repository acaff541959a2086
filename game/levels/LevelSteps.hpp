#pragma once
// Steps of the puzzle-level pattern that several levels take the same way: installing the
// level's game from its chat link, and taking a completion-panel row's icon.

#include <vector>

#include "game/desktop/App.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/BasicLevel.hpp"
#include "game/flow/ContentIcon.hpp"

namespace game {

class Warn;

class LevelSteps {
public:
    // Installs the level's applications unless the game `gameAppId` is already among them:
    // every application of ApplistId that is missing joins the desktop (with "AddApp"), the
    // game's icon gets `onLaunch` as its launch handler, `warn` (if any) shows the game's icon
    // and title, and `startSetting` (if any) becomes the settings record of the level's first
    // application: the very record, so what the property dialog saves lands in it. Returns the
    // game's icon, or none when nothing was installed.
    static App* InstallGame(BasicLevel& level, int gameAppId, BasicDelegate onLaunch,
                            Warn* warn = nullptr, const PropertySettingPtr& startSetting = nullptr);
    // Row k's icon; a plain row when fewer icons are authored, rather than a failure.
    static ContentIcon IconAt(const std::vector<ContentIcon>& icons, size_t k);
};

}  // namespace game
