/*
 * Turns the level's JSON root object into a Level7Data, one field after another, and adds what is
 * wrong to a shared list of problems. A file that is not ok, or a root that is not an object, ends
 * the reading early with the struct's defaults. Past that point a bad field does not stop the ones
 * after it, so one run can report several mistakes. The return value carries no sign of failure.
 */
#include "game/levels/Level7DataLoader.hpp"

#include "game/content/ContentFields.hpp"
#include "game/levels/Level7.hpp"
#include "game/levels/LevelContentReader.hpp"

namespace game {

Level7Data Level7DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  const LevelArt& art, eng::Problems& problems) {
    Level7Data data;
    // Adds no problem of its own here; the caller gets the defaults, with ApplistId still {4}.
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    // These names have to match the keys read below, so a new field goes in both places.
    ContentFields::CheckKnown(
        root, {"ApplistId", "CorrectSetting", "launcherImage", "launcherButton", "gameImage",
               "nuclearButton", "nuclearButtons", "boomImage", "blueScreenIcon", "blueScreenTitle",
               "blueScreenText", "blueScreenNote", "rebootIcon", "rebootText", "contentIcons"});
    data.ApplistId = LevelContentReader::Applist(root["ApplistId"], art, Level7::kGameAppId);
    data.CorrectSetting = LevelContentReader::Setting(
        root["CorrectSetting"], {"IsCompatibility", "compatMode", "IsRunByAdmin"});
    data.launcherSprite = LevelContentReader::Picture(root["launcherImage"], assets,
                                                      "the art of the game's launcher");
    data.launcherButtonSprite = LevelContentReader::Picture(root["launcherButton"], assets,
                                                            "the plate of the launcher's buttons");
    data.gameSprite =
        LevelContentReader::Picture(root["gameImage"], assets, "the picture of the game running");
    data.buttonSprite =
        LevelContentReader::Picture(root["nuclearButton"], assets, "the nuclear button's picture");
    const auto captions = root["nuclearButtons"];
    // Order is kept: element 0 becomes the leftmost button.
    for (const auto& e : captions.Elements())
        data.buttonCaptions.push_back(LevelContentReader::Line(e, "the button's caption"));
    // Meant for an empty array alone. A missing field or a value of another type does not get this
    // message, and neither does an array with a bad element, since each element adds an entry
    // above.
    if (captions.exists() && captions.raw()->is_array() && data.buttonCaptions.empty())
        captions.Problem("needs at least one button: the game waits for a press");
    data.boomSprite =
        LevelContentReader::Picture(root["boomImage"], assets, "the picture of the bomb going off");
    data.blueScreenIcon =
        LevelContentReader::Picture(root["blueScreenIcon"], assets, "the blue screen's picture");
    data.blueScreenTitle =
        LevelContentReader::Line(root["blueScreenTitle"], "the blue screen's headline");
    data.blueScreenText =
        LevelContentReader::Line(root["blueScreenText"], "the blue screen's text");
    data.blueScreenNote =
        LevelContentReader::Line(root["blueScreenNote"], "the small print under the count");
    data.rebootIcon =
        LevelContentReader::Picture(root["rebootIcon"], assets, "the reboot screen's icon");
    data.rebootText = LevelContentReader::Line(root["rebootText"], "the reboot screen's line");
    data.contentIcons = LevelContentReader::Icons(root["contentIcons"], assets, kContentIcons);
    return data;
}

}  // namespace game
