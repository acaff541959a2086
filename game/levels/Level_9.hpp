#pragma once
// Level 9, the last one: the desktop is stripped to one icon, the simulator; launching it turns
// the desktop into the arena of a top-down shooter. The level stages the fight around its
// three actors (the player with its weapon, the spawner with its enemies, the boss): music,
// warning and light at the start; at each of the four wave changes the spawner reports, an
// announcement and a change of the desktop's colours, the light and the camera; the camera
// follows the player from wave 3 on; the boss's death shows the winning screen, the player's
// death a system error whose button reboots the computer and loads the level afresh. Behind
// the system error, and while the fight is paused, the game clock stands still.
//
// It shows no completion panel and uses neither the chat nor the browser.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/GlobalLight.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/flow/BasicLevel.hpp"
#include "game/input/CloseOnEscape.hpp"

namespace game {

class BasicPlayer;
class CameraController;
class EnemyManager;

// What the assistant says as the fight goes on.
struct Level9Announcements {
    std::string fightStart;  // when the simulator is launched
    std::string howToMove;   // right after: how to steer, that the weapon fires by itself,
                             // that the task bar is the system's health
    std::string wave2;
    std::string wave3;
    std::string wave4;  // the boss rises
};

class Level_9 : public BasicLevel {
public:
    static constexpr int kLevelId = 9;
    // The player cannot be hurt this long after the alarm: the how-to line comes at 3.5 s and
    // takes a few seconds to read and try.
    static constexpr float kGraceSeconds = 9.f;
    float graceSeconds = kGraceSeconds;

    eng::Handle<BasicPlayer> player;
    eng::Handle<eng::GlobalLight> globalLight;
    eng::Handle<EnemyManager> enemyManager;
    eng::Handle<eng::Canvas> BackGroundCanvas;            // an extra backdrop, off until wave 2
    eng::Handle<eng::GameObject> BossFight;               // the player, the weapon and the spawner
    eng::Handle<eng::GameObject> ErrorShield;             // off until wave 1
    glm::vec4 wave3Color{0.7f, 0.35f, 1.f, 1.f};          // the light's colour from wave 3 on
    eng::ClearMode ogFlags = eng::ClearMode::SolidColor;  // the camera before the level
    glm::vec3 ogCamPosition{0.f};
    eng::Handle<CameraController> cameraController;
    bool isFollow = false;                  // the camera follows the player while set
    eng::Handle<eng::Canvas> WiningCanvas;  // the layer of both end screens
    eng::Handle<eng::GameObject> systemError;
    eng::Handle<eng::GameObject> winingObj;
    eng::Handle<eng::FadeGroup> RebootFadeGroup;
    eng::Handle<eng::RectTransform> rebootIconTrans;
    eng::Handle<eng::GameObject> pausePanel;  // on the end screens' layer, with its 继续
    Level9Announcements announcements;
    std::string healthLabel;  // what the task bar is called while it is the health bar

    void Init(LevelManager* manger) override;
    // The simulator's launch: the fight begins where its icon stood.
    void StartBossFight();
    // Whether two transforms lie farther apart than 75 % of the view's half-extents.
    bool JudgeDistance(const eng::Transform& t1, const eng::Transform& t2) const;
    // The system icon drawn on the desktop's wallpaper.
    eng::Image* GetSystemIcon() const;
    void IntoWave_1();
    void IntoWave_2();
    void IntoWave_3();
    void IntoWave_4();
    // Moves the light's intensity by about (target - now) over one second; several add up.
    eng::Routine SetLightIntensity(float target);
    // Grows the view by four sixths of its start size over four seconds, bottom-left fixed.
    eng::Routine SetCameraBigger();
    // The pause: while the fight is on, the game clock stands still (nothing moves, nothing
    // spawns, no timer runs) and the pause panel shows; Resume (its 继续) lets the fight go on.
    // Esc and the 开始 button call TogglePause.
    void Pause();
    void Resume();
    void TogglePause();
    bool paused() const { return paused_; }
    // The boss is dead.
    void Wining();
    // The player is dead: the system error.
    void Restart();
    // The system error's button.
    void StartReboot();
    eng::Routine Reboot();
    void DestroyLevel() override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool paused_ = false;
    bool frozen_ = false;  // the clock stands behind the system error until the reboot
    EscapeHook escape_;    // Esc pauses and resumes while the fight is on
    void SetClockRunning(bool running);
    // Esc and 开始 pause while the fight is on; off again at its end.
    void HoldPauseKeys(bool hold);
    eng::Camera* MainCamera() const;
    void SayAtCamera(const std::string& text);
    void SetIconColor(glm::vec4 color);
    void SetBackgroundAlpha(float alpha);
};

}  // namespace game
