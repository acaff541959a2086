/*
 * Turns the level's JSON document into a Level4Data by handing each key to a reader for its shape.
 * Past the two early returns nothing stops the pass, so one load can report problems from several
 * fields, and the caller gets a Level4Data in every case.
 */
#include "game/levels/Level4DataLoader.hpp"

#include "game/content/ContentFields.hpp"
#include "game/content/PropertySettingReader.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/levels/Level4.hpp"
#include "game/levels/LevelContentReader.hpp"

namespace game {

Level4Data Level4DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  const LevelArt& art, eng::Problems& problems) {
    Level4Data data;
    // A file that did not load yields the struct's own defaults: application 3, null sprites and
    // empty lists.
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    ContentFields::CheckKnown(
        root, {"ApplistId", "startSetting", "CorrectSetting", "propertyTextReplaceList",
               "gameImage", "successImage", "warnSo", "contentIcons"});
    data.ApplistId = LevelContentReader::Applist(root["ApplistId"], art, Level4::kGameAppId);
    data.startSetting = PropertySettingReader::Read(root["startSetting"]);
    data.CorrectSetting = LevelContentReader::Setting(
        root["CorrectSetting"],
        {"IsCompatibility", "compatMode", "IsColorMode", "colorMode", "IsLowResolution",
         "IsfullScreenOptim", "IsRunByAdmin", "IsReResgister", "IsIccMode"});
    // The expected count comes from the dialog's captions, so adding a caption there also asks for
    // one more text here.
    data.propertyTextReplaceList = LevelContentReader::LabelTexts(
        root["propertyTextReplaceList"], DesktopLayout::PropertyCaptions().size());
    data.gameSprite =
        LevelContentReader::Picture(root["gameImage"], assets, "the game's title while it starts");
    data.successSprite = LevelContentReader::Picture(root["successImage"], assets,
                                                     "the picture of the game running");
    // Six entries are needed because the highest position Level4 uses is kWarnReversed, 5.
    data.warnSo = LevelContentReader::Warnings(root["warnSo"], assets, problems, kWarnings);
    // The statistics index these pictures up to 4, hence five.
    data.contentIcons = LevelContentReader::Icons(root["contentIcons"], assets, kContentIcons);
    return data;
}

}  // namespace game
