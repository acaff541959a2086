/*
 * Small steps shared by the puzzle levels, each tolerating what a level leaves out.
 */
#include "game/levels/LevelSteps.hpp"

#include "game/assistant/Warn.hpp"

namespace game {

App* LevelSteps::InstallGame(BasicLevel& level, int gameAppId, BasicDelegate onLaunch, Warn* warn,
                             const PropertySettingPtr& startSetting) {
    // A second click on the link stops here, so the launch handler isn't added twice.
    if (level.CheckIfAppExist(gameAppId)) return nullptr;
    level.AddApps();
    // The lookup has to follow AddApps, which puts the icon there.
    App* app = level.GetAppById(gameAppId);
    if (!app) return nullptr;
    app->LaunchAddListener(onLaunch);
    if (warn) warn->Init(app);
    if (startSetting)
        if (App* first = level.GetFirstApp()) first->proertySetting = startSetting;
    return app;
}

ContentIcon LevelSteps::IconAt(const std::vector<ContentIcon>& icons, size_t k) {
    return k < icons.size() ? icons[k] : ContentIcon{};
}

}  // namespace game
