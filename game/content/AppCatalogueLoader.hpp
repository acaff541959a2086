#pragma once
// content/apps.json -> the application catalogue:
//   { "apps": [ { "AppId": 0, "AppName": "喵喵聊", "AppSprite": "art/apps/chat.svg" }, ... ],
//     "simulatorAppdata": { "AppId": 7, "AppName": "...", "AppSprite": "art/apps/simulator.svg" } }
// Checked: every record complete with a picture that exists; ids not negative and not repeated
// (the simulator's included); names not repeated; the chat (0) and the browser (1) present.

#include <memory>

#include "engine/data/Json.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/desktop/ApplicationSo.hpp"

namespace game {

class AppCatalogueLoader {
public:
    // Every problem goes to the file's problem list; the catalogue holds what could be read.
    static std::shared_ptr<ApplicationSo> Load(const eng::JsonFile& file, ContentAssets& assets,
                                               eng::Problems& problems);
};

}  // namespace game
