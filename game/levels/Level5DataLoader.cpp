/*
 * Turns level 5's parsed JSON into a Level5Data, one field after another, with the shared
 * LevelContentReader helpers doing most of the conversion. A file that is not ok or a root that is
 * no object ends the load with the struct's defaults. Past those two checks no field stops the
 * next one, so a single load can go through several faulty fields.
 */
#include "game/levels/Level5DataLoader.hpp"

#include "game/content/ContentFields.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/levels/Level5.hpp"
#include "game/levels/LevelContentReader.hpp"

namespace game {

Level5Data Level5DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  const LevelArt& art, eng::Problems& problems) {
    Level5Data data;
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    // These are the same eight keys that are read below; a new field has to be added in both
    // places.
    ContentFields::CheckKnown(
        root, {"ApplistId", "CorrectSetting", "GrayColor", "propertyTextReplaceList",
               "successImage", "VirusSprite", "warnSo", "contentIcons"});
    data.ApplistId = LevelContentReader::Applist(root["ApplistId"], art, Level5::kGameAppId);
    data.CorrectSetting =
        LevelContentReader::Setting(root["CorrectSetting"], {"IsCompatibility", "compatMode"});
    // The struct's own colour goes in as the default, split into four floats because Color() works
    // on plain components.
    const auto gray = root["GrayColor"].Color(
        {data.GrayColor.r, data.GrayColor.g, data.GrayColor.b, data.GrayColor.a});
    data.GrayColor = {gray[0], gray[1], gray[2], gray[3]};
    data.propertyTextReplaceList = LevelContentReader::LabelTexts(
        root["propertyTextReplaceList"], DesktopLayout::PropertyCaptions().size());
    data.successSprite = LevelContentReader::Picture(root["successImage"], assets,
                                                     "the picture of the game running");
    data.VirusSprite =
        LevelContentReader::Picture(root["VirusSprite"], assets, "the virus's picture");
    data.warnSo = LevelContentReader::Warnings(root["warnSo"], assets, problems, kWarnings);
    data.contentIcons = LevelContentReader::Icons(root["contentIcons"], assets, kContentIcons);
    return data;
}

}  // namespace game
