/*
 * Reads level 6's JSON into a Level6Data: the scalar fields through LevelContentReader and the cut
 * scene through a loop over the panels. If the file is not ok or the root is no object, the caller
 * gets the struct's defaults. Otherwise the load runs to the end whatever single fields contain,
 * so a returned value is no sign of success.
 */
#include "game/levels/Level6DataLoader.hpp"

#include "game/content/ContentFields.hpp"
#include "game/levels/Level6.hpp"
#include "game/levels/LevelContentReader.hpp"

namespace game {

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
        // An element that is no object is left out and the panels after it move up, so positions
        // in the vector can differ from those in the JSON.
        if (!ContentFields::RequireObject(e)) continue;
        ContentFields::CheckKnown(e, {"picture", "caption"});
        Level6Data::Panel panel;
        panel.picture = LevelContentReader::Picture(e["picture"], assets, "the panel's picture");
        panel.caption = LevelContentReader::Line(e["caption"], "the panel's line of story");
        // The panel is added whatever its picture and caption turned out to be.
        data.panels.push_back(std::move(panel));
    }
    data.successSprite = LevelContentReader::Picture(root["successImage"], assets,
                                                     "the picture of the game running");
    data.errorIcon =
        LevelContentReader::Picture(root["errorIcon"], assets, "the system error box's icon");
    data.errorText = LevelContentReader::Line(root["errorText"], "the system error box's message");
    data.rebootIcon =
        LevelContentReader::Picture(root["rebootIcon"], assets, "the reboot screen's icon");
    data.rebootText = LevelContentReader::Line(root["rebootText"], "the reboot screen's line");
    // Level6::AddStatistics uses icons 0 to 4, one for each of its five rows.
    data.contentIcons = LevelContentReader::Icons(root["contentIcons"], assets, kContentIcons);
    return data;
}

}  // namespace game
