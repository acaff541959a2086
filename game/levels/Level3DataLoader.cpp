/*
 * Reads level 3's JSON into a Level3Data, handing each field to a shared reader and collecting
 * problems along the way. A file that did not load or a root that is not an object yields the
 * default values.
 */
#include "game/levels/Level3DataLoader.hpp"

#include "game/content/ContentFields.hpp"
#include "game/levels/Level3.hpp"
#include "game/levels/LevelContentReader.hpp"

namespace game {

Level3Data Level3DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  const LevelArt& art, eng::Problems& problems) {
    Level3Data data;
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    // Each name read below must also stand in this list, so change both together.
    ContentFields::CheckKnown(root, {"ApplistId", "CorrectSetting", "gameImage", "launcherImage",
                                     "launcherButton", "contentIcons"});
    data.ApplistId = LevelContentReader::Applist(root["ApplistId"], art, Level3::kGameAppId);
    // These three names are the settings the level's check compares: compatibility, its mode and
    // administrator rights.
    data.CorrectSetting = LevelContentReader::Setting(
        root["CorrectSetting"], {"IsCompatibility", "compatMode", "IsRunByAdmin"});
    data.gameSprite =
        LevelContentReader::Picture(root["gameImage"], assets, "the picture of the game running");
    data.launcherSprite = LevelContentReader::Picture(root["launcherImage"], assets,
                                                      "the art of the game's launcher");
    data.launcherButtonSprite = LevelContentReader::Picture(root["launcherButton"], assets,
                                                            "the plate of the launcher's buttons");
    // The completion panel uses icons 0 to 4, hence the minimum of five.
    data.contentIcons = LevelContentReader::Icons(root["contentIcons"], assets, kContentIcons);
    return data;
}

}  // namespace game
