#include "game/levels/Level3DataLoader.hpp"

#include "game/content/ContentFields.hpp"
#include "game/content/PropertySettingReader.hpp"
#include "game/levels/Level3.hpp"
#include "game/levels/LevelContentReader.hpp"

namespace game {

Level3Data Level3DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  const LevelArt& art, eng::Problems& problems) {
    Level3Data data;
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    ContentFields::CheckKnown(root, {"ApplistId", "CorrectSetting", "gameImage", "launcherImage",
                                     "launcherButton", "contentIcons"});
    data.ApplistId = LevelContentReader::Applist(root["ApplistId"], art, Level3::kGameAppId);
    const auto correct = root["CorrectSetting"];
    data.CorrectSetting = PropertySettingReader::Read(correct);
    // A field left out would quietly mean "off" or the first system; the check reads these three.
    if (correct.exists() && correct.raw()->is_object())
        for (const char* field : {"IsCompatibility", "compatMode", "IsRunByAdmin"})
            if (!correct[field].exists())
                correct[field].Problem("missing (the level's check compares it)");
    data.gameSprite =
        LevelContentReader::Picture(root["gameImage"], assets, "the picture of the game running");
    data.launcherSprite = LevelContentReader::Picture(root["launcherImage"], assets,
                                                      "the art of the game's launcher");
    data.launcherButtonSprite = LevelContentReader::Picture(root["launcherButton"], assets,
                                                            "the plate of the launcher's buttons");
    data.contentIcons = LevelContentReader::Icons(root["contentIcons"], assets, kContentIcons);
    return data;
}

}  // namespace game
