/*
 * Turns the parsed application list into a catalogue, reporting bad records and carrying on with
 * the next. Load reads the records under apps in file order, then the simulator's, each through
 * ReadApp. Two maps local to Load remember which record first took an id or a name, and a repeat
 * is reported at the later record. If the file did not parse or its root is not an object, the
 * catalogue comes back with no record read.
 */
#include "game/content/AppCatalogueLoader.hpp"

#include <map>
#include <string>

#include "game/content/ContentFields.hpp"

namespace game {

namespace {

AppData ReadApp(const eng::JsonField& f, ContentAssets& assets) {
    AppData app;
    if (!ContentFields::RequireObject(f)) return app;
    ContentFields::CheckKnown(f, {"AppId", "AppName", "AppSprite"});
    const auto id = f["AppId"].IntValue();
    // Without a usable id the record gets -1, and so does one with a negative id; keep passes over
    // negative ids, so two such records are not called duplicates of each other.
    app.AppId = id.value_or(-1);
    if (id && app.AppId < 0) {
        f["AppId"].Problem("an application id may not be negative");
        app.AppId = -1;
    }
    app.AppName = f["AppName"].String();
    if (f["AppName"].exists() && f["AppName"].raw()->is_string() && app.AppName.empty())
        f["AppName"].Problem("the name is empty");
    app.AppSprite = assets.Picture(f["AppSprite"]);
    return app;
}

}  // namespace

std::shared_ptr<ApplicationSo> AppCatalogueLoader::Load(const eng::JsonFile& file,
                                                        ContentAssets& assets,
                                                        eng::Problems& problems) {
    auto so = std::make_shared<ApplicationSo>();
    if (!file.ok()) return so;
    auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return so;
    ContentFields::CheckKnown(root, {"apps", "simulatorAppdata"});

    std::map<int, std::string> idAt;  // id -> path of the record that has it
    std::map<std::string, std::string> nameAt;
    auto keep = [&](const eng::JsonField& f, const AppData& app) {
        if (app.AppId >= 0) {
            auto [it, fresh] = idAt.emplace(app.AppId, f.path());
            if (!fresh)
                f["AppId"].Problem("AppId " + std::to_string(app.AppId) + " is already the id of " +
                                   it->second);
        }
        if (!app.AppName.empty()) {
            auto [it, fresh] = nameAt.emplace(app.AppName, f.path());
            if (!fresh)
                f["AppName"].Problem("\"" + app.AppName + "\" is already the name of " +
                                     it->second);
        }
    };

    auto list = root["apps"];
    for (const auto& f : list.Elements()) {
        AppData app = ReadApp(f, assets);
        keep(f, app);
        so->apps.push_back(std::move(app));
    }
    // Runs before the simulator's record is kept, so a simulator with AppId 0 or 1 cannot stand in
    // for the chat or the browser.
    if (list.exists() && list.raw()->is_array()) {
        if (!idAt.count(0)) list.Problem("no application with AppId 0 (the chat)");
        if (!idAt.count(1)) list.Problem("no application with AppId 1 (the browser)");
    }
    auto sim = root["simulatorAppdata"];
    so->simulatorAppdata = ReadApp(sim, assets);
    if (sim.exists()) keep(sim, so->simulatorAppdata);
    return so;
}

}  // namespace game
