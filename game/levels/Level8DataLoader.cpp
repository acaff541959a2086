/*
 * Turns the JSON root of level 8 into a Level8Data, reporting a fault at its JSON path and reading
 * on, so one load can list many faults. Load hands the shared kinds of field to LevelContentReader
 * and PropertySettingReader, while Texts and Phases check the two loading lists here. The record
 * comes back whether or not anything was wrong, so a caller has to look at the problems, not at
 * the result, to learn if the file was good.
 */
#include "game/levels/Level8DataLoader.hpp"

#include <string>

#include "game/content/ContentFields.hpp"
#include "game/content/PropertySettingReader.hpp"
#include "game/levels/LevelContentReader.hpp"
#include "game/levels/Level_8.hpp"

namespace game {

namespace {

// A phase may last ten minutes at most, and fill the bar at most in one second.
constexpr float kMaxPhaseSeconds = 600.f;
constexpr float kMaxRate = 1.f;

std::vector<LoadingText> Texts(const eng::JsonField& f) {
    std::vector<LoadingText> texts;
    // The highest threshold accepted so far; a rejected one does not raise or lower it. With 0,
    // 0.5, 0.3, 0.4 both 0.3 and 0.4 are reported, since each is compared with 0.5. Equal
    // neighbours pass.
    float highest = 0.f;
    for (const auto& e : f.Elements()) {
        if (!ContentFields::RequireObject(e)) continue;
        ContentFields::CheckKnown(e, {"Percent", "text"});
        LoadingText entry;
        entry.Percent = e["Percent"].Float();
        entry.text = e["text"].String();
        if (e["Percent"].exists()) {
            // Each text shows when the bar reaches the first threshold not yet behind it: a
            // lower one after a higher one would never show.
            if (entry.Percent < 0.f || entry.Percent > 1.f)
                e["Percent"].Problem("must lie between 0 (the empty bar) and 1 (the full bar)");
            else if (entry.Percent < highest)
                e["Percent"].Problem("below the one before it (the texts go in ascending order)");
            else
                highest = entry.Percent;
        }
        // An entry with a bad threshold is kept too: the problem is reported, but the list is not
        // shortened.
        texts.push_back(entry);
    }
    return texts;
}

std::vector<LoadingPhase> Phases(const eng::JsonField& f) {
    std::vector<LoadingPhase> phases;
    const int last = Level_8::kPhases - 1;
    for (const auto& e : f.Elements()) {
        if (!ContentFields::RequireObject(e)) continue;
        // The place in the list is counted by the phases already stored, so an element that is not
        // an object takes up no place. With four phases the first three are timed, and any from
        // the fourth on may give only a rate.
        const bool timed = int(phases.size()) < last;
        LoadingPhase phase;
        if (timed) {
            ContentFields::CheckKnown(e, {"seconds", "rate"});
            phase.seconds = e["seconds"].Float();
            if (e["seconds"].exists() && phase.seconds <= 0.f)
                e["seconds"].Problem("must be above 0");
            else if (phase.seconds > kMaxPhaseSeconds)
                e["seconds"].Problem("must be at most " + std::to_string(int(kMaxPhaseSeconds)) +
                                     " seconds");
        } else {
            ContentFields::CheckKnown(e, {"rate"});  // the last one runs to the full bar
        }
        phase.rate = e["rate"].Float();
        // The test for existence keeps a missing rate from also being reported as one that is not
        // above 0.
        if (e["rate"].exists() && phase.rate <= 0.f)
            e["rate"].Problem("must be above 0 (the bar would never fill)");
        else if (phase.rate > kMaxRate)
            e["rate"].Problem("must be at most " + std::to_string(int(kMaxRate)) +
                              " (the whole bar a second)");
        phases.push_back(phase);
    }
    // Counts the stored phases, not the raw elements: four elements of which one is not an object
    // are reported as three. A field that is no array is left out of this check.
    if (f.exists() && f.raw()->is_array() && phases.size() != size_t(Level_8::kPhases))
        f.Problem("the loading has " + std::to_string(Level_8::kPhases) +
                  " phases, three ending on a check and the last running to the full bar (there "
                  "are " +
                  std::to_string(phases.size()) + ")");
    return phases;
}

}  // namespace

Level8Data Level8DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                  const LevelArt& art, eng::Problems& problems) {
    Level8Data data;
    // An unreadable file, or below a root that is no object, yields the defaults of Level8Data:
    // the application list {6}, an empty warning catalogue and no pictures.
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    // A field read below must also be named here, or a file that uses it is reported for an
    // unknown field.
    ContentFields::CheckKnown(
        root, {"ApplistId", "startSetting", "CorrectSetting", "LoadingTextList", "LoadingPhases",
               "warnSo", "warnShadow", "gameImage", "loadingImage", "loadingFrame", "loadingBar",
               "errorBackground", "launcherImage", "launcherButton", "contentIcons"});
    data.ApplistId = LevelContentReader::Applist(root["ApplistId"], art, Level_8::kGameAppId);
    data.startSetting = PropertySettingReader::Read(root["startSetting"]);
    data.CorrectSetting = LevelContentReader::Setting(
        root["CorrectSetting"], {"IsCompatibility", "compatMode", "IsLowResolution"});
    data.LoadingTextList = Texts(root["LoadingTextList"]);
    data.LoadingPhases = Phases(root["LoadingPhases"]);
    data.warnSo = LevelContentReader::Warnings(root["warnSo"], assets, problems, kWarnings);
    // Color is given the default shadow, black at alpha 0.5, and its four components are copied
    // back in the same order.
    const auto shadow = root["warnShadow"].Color(
        {data.warnShadow.r, data.warnShadow.g, data.warnShadow.b, data.warnShadow.a});
    data.warnShadow = {shadow[0], shadow[1], shadow[2], shadow[3]};
    data.gameSprite =
        LevelContentReader::Picture(root["gameImage"], assets, "the picture of the city running");
    data.loadingSprite =
        LevelContentReader::Picture(root["loadingImage"], assets, "the loading screen");
    data.loadingFrameSprite =
        LevelContentReader::Picture(root["loadingFrame"], assets, "the loading bar's slot");
    data.loadingBarSprite =
        LevelContentReader::Picture(root["loadingBar"], assets, "the loading bar");
    data.errorSprite = LevelContentReader::Picture(root["errorBackground"], assets,
                                                   "the background behind the warning dialog");
    data.launcherSprite = LevelContentReader::Picture(root["launcherImage"], assets,
                                                      "the art of the game's launcher");
    data.launcherButtonSprite = LevelContentReader::Picture(root["launcherButton"], assets,
                                                            "the plate of the launcher's buttons");
    data.contentIcons = LevelContentReader::Icons(root["contentIcons"], assets, kContentIcons);
    return data;
}

}  // namespace game
