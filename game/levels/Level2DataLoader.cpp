/*
 * Reads level 2's JSON into a Level2Data field by field, collecting problems as it goes instead of
 * stopping at the first bad field. If the file did not load or its root is not an object, the
 * caller gets the default values.
 */
#include "game/levels/Level2DataLoader.hpp"

#include "game/content/ContentFields.hpp"
#include "game/content/PropertySettingReader.hpp"
#include "game/levels/Level2.hpp"
#include "game/levels/LevelContentReader.hpp"

namespace game {

Level2Data Level2DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  const LevelArt& art, eng::Problems& problems) {
    Level2Data data;
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    // Keep this list in step with the reads below: a new field has to be added in both places.
    ContentFields::CheckKnown(root, {"ApplistId", "startSetting", "CorrectSetting", "gameImage",
                                     "successImage", "warnSo", "contentIcons"});
    data.ApplistId = LevelContentReader::Applist(root["ApplistId"], art, Level2::kGameAppId);
    data.startSetting = PropertySettingReader::Read(root["startSetting"]);
    data.CorrectSetting = PropertySettingReader::Read(root["CorrectSetting"]);
    data.gameSprite =
        LevelContentReader::Picture(root["gameImage"], assets, "the game's title while it starts");
    data.successSprite = LevelContentReader::Picture(root["successImage"], assets,
                                                     "the picture of the game running");
    // Entries count from 0, so showing entry 3 takes a catalogue of at least four.
    data.warnSo = LevelContentReader::Warnings(root["warnSo"], assets, problems, kWarnings);
    data.contentIcons = LevelContentReader::Icons(root["contentIcons"], assets, kContentIcons);
    return data;
}

}  // namespace game
