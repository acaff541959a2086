#include "game/levels/Level6DataLoader.hpp"

#include "game/content/ContentFields.hpp"
#include "game/levels/Level6.hpp"
#include "game/levels/LevelContentReader.hpp"

namespace game {

namespace {

// A required text that says something.
std::string Line(const eng::JsonField& f, const char* what) {
    if (!f.exists()) {
        f.Problem(std::string("missing (") + what + ")");
        return {};
    }
    std::string text = f.String();
    if (f.raw()->is_string() && text.empty()) f.Problem(std::string("empty (") + what + ")");
    return text;
}

}  // namespace

Level6Data Level6DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  const LevelArt& art, eng::Problems& problems) {
    Level6Data data;
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    ContentFields::CheckKnown(root, {"ApplistId", "panels", "successImage", "errorIcon",
                                     "errorText", "rebootIcon", "rebootText", "contentIcons"});
    data.ApplistId = LevelContentReader::Applist(root["ApplistId"], art, Level6::kGameAppId);
    for (const auto& e : root["panels"].Elements()) {
        if (!ContentFields::RequireObject(e)) continue;
        ContentFields::CheckKnown(e, {"picture", "caption"});
        Level6Data::Panel panel;
        panel.picture = LevelContentReader::Picture(e["picture"], assets, "the panel's picture");
        panel.caption = Line(e["caption"], "the panel's line of story");
        data.panels.push_back(std::move(panel));
    }
    data.successSprite = LevelContentReader::Picture(root["successImage"], assets,
                                                     "the picture of the game running");
    data.errorIcon =
        LevelContentReader::Picture(root["errorIcon"], assets, "the system error box's icon");
    data.errorText = Line(root["errorText"], "the system error box's message");
    data.rebootIcon =
        LevelContentReader::Picture(root["rebootIcon"], assets, "the reboot screen's icon");
    data.rebootText = Line(root["rebootText"], "the reboot screen's line");
    data.contentIcons = LevelContentReader::Icons(root["contentIcons"], assets, kContentIcons);
    return data;
}

}  // namespace game
