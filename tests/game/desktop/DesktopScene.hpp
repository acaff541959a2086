#pragma once
// The desktop shell as the game builds it, in the headless game world: wallpaper, icon column,
// task bar, icon menu and property dialog, with a small catalogue and launch recording.

#include <memory>
#include <string>
#include <vector>

#include "../support/GameFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/ClickMenu.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"

namespace gametest {

struct Launch {
    int appId;
    double time;
};

struct DesktopScene : GameFixture {
    game::DesktopParts parts;
    game::DesktopManager* desk = nullptr;
    std::vector<Launch> launches;

    static std::shared_ptr<game::ApplicationSo> Catalogue() {
        auto so = std::make_shared<game::ApplicationSo>();
        so->apps = {{0, "聊天", nullptr},
                    {1, "浏览器", nullptr},
                    {5, "射击", nullptr},
                    {2, "老爷<br>游戏", nullptr}};
        so->simulatorAppdata = game::AppData(9, "模拟器", nullptr);
        return so;
    }
    static game::PropertyOptions Options() {
        return {{"Windos 95", "Windos 97", "Windos XP", "Windos Visit", "Windos 7", "Windos 8",
                 "Windos 9", "Windos 10"},
                {"8 位色", "16 位色"}};
    }

    DesktopScene() {
        parts = game::DesktopLayout::BuildDesktop(world, {}, Options(), Catalogue());
        desk = parts.desk;
        driver.Frames(1);
    }

    // Installs an icon (silently, as the permanent icons are) and records its launches.
    game::App* Icon(int id) {
        game::App* app = desk->CreateAnApplication(id);
        if (app)
            app->LaunchAddListener(eng::Delegate<>([this, id] {
                launches.push_back({id, world.time()});
            }));
        driver.Frames(1);  // the icon column places it
        return app;
    }

    glm::vec2 At(const game::App* app) const { return driver.ScreenPointOf(app->gameObject()); }
    glm::vec2 At(const eng::Component* c) const { return driver.ScreenPointOf(c->gameObject()); }

    bool MenuOpen() const { return parts.menu->gameObject().activeInHierarchy(); }
    bool DialogOpen() const { return parts.property->GetCanvas()->enabled(); }

    // Clicks so that the release lands at game time `t` (or as soon after as possible).
    double ClickAt(glm::vec2 p, double t) {
        driver.Move(p);
        while (world.time() + 2 * driver.frameStep() < t - 1e-9)
            driver.Frames(1);
        driver.Click(p);
        return world.time();
    }

    size_t LaunchesOf(int id) const {
        size_t n = 0;
        for (auto& l : launches)
            n += l.appId == id;
        return n;
    }
};

}  // namespace gametest
