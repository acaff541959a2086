/*
 * Reads level 1's JSON into a Level1Data, field by field through the shared content readers. The
 * result starts out with the struct's defaults, and these are what the caller gets when the file
 * could not be read or its root is not an object.
 */
#include "game/levels/Level1DataLoader.hpp"

#include "game/content/ContentFields.hpp"
#include "game/content/PropertySettingReader.hpp"
#include "game/levels/Level1.hpp"
#include "game/levels/LevelContentReader.hpp"

namespace game {

Level1Data Level1DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  const LevelArt& art, eng::Problems& problems) {
    Level1Data data;
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    // Has to name every key read below, so a new field is added in both places. The key
    // `successImage` fills `successSprite`.
    ContentFields::CheckKnown(root, {"ApplistId", "CorrectSetting", "GrayColor", "successImage",
                                     "warnSo", "contentIcons"});
    data.ApplistId = LevelContentReader::Applist(root["ApplistId"], art, Level1::kGameAppId);
    data.CorrectSetting = PropertySettingReader::Read(root["CorrectSetting"]);
    // The struct's own grey, 0.25 in each channel and opaque, goes in as the default, so it is
    // written down only once.
    const auto gray = root["GrayColor"].Color(
        {data.GrayColor.r, data.GrayColor.g, data.GrayColor.b, data.GrayColor.a});
    data.GrayColor = {gray[0], gray[1], gray[2], gray[3]};
    data.successSprite = LevelContentReader::Picture(root["successImage"], assets,
                                                     "the picture of the game running");
    data.warnSo = LevelContentReader::Warnings(root["warnSo"], assets, problems, kWarnings);
    data.contentIcons = LevelContentReader::Icons(root["contentIcons"], assets, kContentIcons);
    return data;
}

}  // namespace game
