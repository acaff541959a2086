#include "game/levels/Level1DataLoader.hpp"

#include <algorithm>
#include <string>

#include "game/assistant/WarnSoLoader.hpp"
#include "game/content/ContentFields.hpp"
#include "game/content/PropertySettingReader.hpp"
#include "game/levels/Level1.hpp"

namespace game {

namespace {

bool CatalogueHas(const ApplicationSo& apps, int id) {
    return std::any_of(apps.apps.begin(), apps.apps.end(),
                       [id](const AppData& a) { return a.AppId == id; });
}

std::vector<int> ReadApplist(const eng::JsonField& f, const LevelArt& art) {
    std::vector<int> ids;
    for (const auto& e : f.Elements()) {
        const int id = e.Int(-1);
        if (!e.exists() || !e.raw()->is_number_integer()) continue;
        if (art.apps && !CatalogueHas(*art.apps, id))
            e.Problem("the application catalogue has no AppId " + std::to_string(id));
        ids.push_back(id);
    }
    if (f.exists() && f.raw()->is_array() && (ids.empty() || ids.front() != Level1::kGameAppId))
        f.Problem("must begin with " + std::to_string(Level1::kGameAppId) +
                  ": the link installs that game and the check reads the first application");
    return ids;
}

std::vector<ContentIcon> ReadIcons(const eng::JsonField& f, ContentAssets& assets) {
    std::vector<ContentIcon> icons;
    for (const auto& e : f.Elements()) {
        if (!ContentFields::RequireObject(e)) continue;
        ContentFields::CheckKnown(e, {"sprite", "color"});
        ContentIcon icon;
        if (!e["sprite"].exists())
            e["sprite"].Problem("missing (the row's picture is required)");
        else
            icon.sprite = assets.Picture(e["sprite"]);
        if (e["color"].exists()) {
            const auto c = e["color"].Color();
            icon.color = {c[0], c[1], c[2], c[3]};
        }
        icons.push_back(icon);
    }
    if (f.exists() && f.raw()->is_array() && icons.size() < Level1DataLoader::kContentIcons)
        f.Problem("the completion panel shows " + std::to_string(Level1DataLoader::kContentIcons) +
                  " rows, so it needs at least " + std::to_string(Level1DataLoader::kContentIcons) +
                  " icons (there are " + std::to_string(icons.size()) + ")");
    return icons;
}

std::shared_ptr<const WarnSo> ReadWarnings(const eng::JsonField& f, ContentAssets& assets,
                                           eng::Problems& problems) {
    if (!f.exists() || !f.raw()->is_string()) {
        f.Problem(f.exists() ? "expected the path of a warning catalogue under content/ (a text)"
                             : "missing (the path of the level's warning catalogue)");
        return std::make_shared<WarnSo>();
    }
    const auto rel = eng::ContentRelativePath(f, f.String());
    if (!rel) return std::make_shared<WarnSo>();
    const eng::JsonFile file =
        eng::LoadJsonFile(assets.contentDir() + "/" + *rel, "content/" + *rel, problems);
    if (!file.ok()) {
        f.Problem("the warning catalogue " + *rel + " could not be read");
        return std::make_shared<WarnSo>();
    }
    return WarnSoLoader::Load(file, assets, problems, Level1DataLoader::kWarnings);
}

}  // namespace

Level1Data Level1DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  const LevelArt& art, eng::Problems& problems) {
    Level1Data data;
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    ContentFields::CheckKnown(root, {"ApplistId", "CorrectSetting", "GrayColor", "successImage",
                                     "warnSo", "contentIcons"});
    data.ApplistId = ReadApplist(root["ApplistId"], art);
    data.CorrectSetting = PropertySettingReader::Read(root["CorrectSetting"]);
    const auto gray = root["GrayColor"].Color(
        {data.GrayColor.r, data.GrayColor.g, data.GrayColor.b, data.GrayColor.a});
    data.GrayColor = {gray[0], gray[1], gray[2], gray[3]};
    if (!root["successImage"].exists())
        root["successImage"].Problem("missing (the picture of the game running)");
    else
        data.successSprite = assets.Picture(root["successImage"]);
    data.warnSo = ReadWarnings(root["warnSo"], assets, problems);
    data.contentIcons = ReadIcons(root["contentIcons"], assets);
    return data;
}

}  // namespace game
