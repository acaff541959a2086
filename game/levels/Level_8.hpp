#pragma once
// Level 8, the last puzzle: a friend sends 梦想都市 2, a city-building game with a launcher of
// its own and a long loading screen. While the bar fills in four phases, the game checks in
// turn its settings (compatibility and its system, then the low resolution) and two files of
// the download site (the display driver, then the sound driver). The first check that fails
// stops the bar and shows a warning over an error background; acknowledging it undoes every
// download, so the player must fetch both files again before the next try. With everything in
// place the bar fills up, the city shows, and the panel says this was the last puzzle.
//
// The game's icon shares the level's own record `startSetting` (what the property dialog saves
// is what is judged); the warning dialog's shadow is switched on, and flashes when the player
// clicks beside the box.

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/assistant/Warn.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/BasicLevel.hpp"
#include "game/input/LaunchMenu.hpp"
#include "game/levels/LoadingPhase.hpp"
#include "game/levels/LoadingText.hpp"

namespace game {

class patchHomeController;

class Level_8 : public BasicLevel {
public:
    // The link in the chat that installs the game, the game's application, the level after.
    static constexpr const char* kGameLink = "CitySkyline2";
    static constexpr int kGameAppId = 6;
    static constexpr int kNextLevel = 9;
    // The level's forum thread and its own browser page.
    static constexpr int kForumPost = 7;
    static constexpr int kOwnPage = 2;
    static constexpr int kFirstSegment = 18;
    // The download site's files the game needs: checked at the ends of phases 2 and 3.
    static constexpr int kDisplayDriverFile = 8;
    static constexpr int kSoundDriverFile = 4;
    // Positions in `warnSo`: compatibility or its system wrong, the low resolution wrong,
    // file 8 missing, file 4 missing.
    static constexpr int kWarnCompatibility = 3;
    static constexpr int kWarnResolution = 7;
    static constexpr int kWarnDisplayDriver = 6;
    static constexpr int kWarnSoundDriver = 8;
    // The loading runs in four phases (LoadingPhases); a check follows each of the first three.
    static constexpr int kPhases = 4;
    // The launcher's pause before the loading screen, the pause between the full bar and the
    // city, and the city alone before the panel.
    static constexpr double kStartDelay = 0.5;
    static constexpr double kFullPause = 0.5;
    static constexpr double kPanelDelay = 1.0;

    eng::Handle<eng::Canvas> launchCanvas;            // the launcher's own UI layer (a window)
    eng::Handle<LaunchMenu> launchMenu;               // its start button starts the loading
    eng::Handle<eng::GameObject> ErrorBackGroundObj;  // under the warning dialog on failure
    eng::Handle<Warn> warn;                           // its button acknowledges a failure
    std::shared_ptr<const WarnSo> warnSo = std::make_shared<WarnSo>();  // entries 3, 6, 7, 8
    eng::Handle<eng::Image> gameImage;               // on `canvas`: the city running
    eng::Handle<eng::Image> LoadingBar;              // its fill amount is the loading progress
    eng::Handle<eng::Label> LoadingText;             // the text under the bar
    std::vector<game::LoadingText> LoadingTextList;  // ascending in Percent
    // Phases 1 to 3 run for their time, phase 4 until the bar is full. By default (as in the
    // shipped level file) the bar stands at 0.2, 0.6 and 0.8 at the checks, 2.5, 4.5 and 8.5
    // seconds after the launcher's button, and phase 4 takes a second.
    static constexpr LoadingPhase kDefaultPhases[kPhases]{
        {2.f, 1.f / 10.f}, {2.f, 1.f / 5.f}, {4.f, 1.f / 20.f}, {0.f, 1.f / 5.f}};
    std::vector<LoadingPhase> LoadingPhases{std::begin(kDefaultPhases), std::end(kDefaultPhases)};
    // The record the game's icon gets at installation, shared with it (not copied).
    PropertySettingPtr startSetting = std::make_shared<PropertySetting>();
    // Compatibility, its system and the low resolution count.
    PropertySetting CorrectSetting;

    void Init(LevelManager* manger) override;
    // Idle: no error, no warning, nothing launched, the loading screen off, the launcher closed,
    // no city, the bar empty and its text blank.
    void Reset();
    void OnHyperLinkClick(const std::string& link) override;
    // The game icon's launch handler: the launcher opens (and comes to the top).
    void OpenLaunchMenu();
    // The launcher's start button: one loading at a time, none after a success.
    void LaunchGame();
    // The loading screen with its four phases and three checks.
    eng::Routine LoadingGame();
    // Shows the first text whose threshold lies between the two progress values.
    void SetTextByPercent(float beforePercent, float percent);
    // The warning dialog's button: counts the error, undoes every download, back to idle.
    void Quit();
    void OnCompleteLevel() override;

protected:
    void Awake() override;
    void Update() override;

private:
    // One frame of the bar at `rate` per second: the text, then the fill.
    void Advance(float& progress, float rate);
    // Phase `k` (0 to 3); the default one when the template gives fewer.
    LoadingPhase Phase(int k) const;
    // The check at the end of phase `k` (0 to 2): the warning position it fails with, or -1.
    int CheckAfterPhase(int k, const PropertySetting* setting,
                        const patchHomeController* site) const;
    // Stops the loading on warning `position`: the error background and the dialog show.
    void Fail(int position);
    void AddStatistics();

    float LaunchTime = 0.f;  // seconds since the level was created
    int ErrorCount = 0;      // failures the player acknowledged
};

}  // namespace game
