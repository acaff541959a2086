#pragma once
// The start menu and the small windows it opens, and the tray's volume control.
//
//   StartButton   a hit area over the 开始 the task bar draws; opens the menu (or runs the
//                 task bar's start override)
//   StartMenu     pop-up above the button: 继续, 选择关卡 >, 声音, 关于老爷机, 关机
//   LevelList     pop-up beside it: the levels reached so far
//   AboutWindow   name, version, an original work, the team
//   ShutDownAsk   "确定要关机吗？" with 确定 / 取消
//   ShutDownScreen  the full-screen "shut down" picture (on the web, where a page cannot close)
//   Speaker       a hit area over the tray's speaker; opens the volume pop-up
//   VolumePopup   a slider 0–100 and a 静音 box; the speaker shows a cross while muted
//   DesktopMenu   a right click on the empty desktop: 刷新 (re-lays the icon column), 属性
//                 (greyed)

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/Slider.hpp"
#include "engine/widgets/Toggle.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/input/CloseOnEscape.hpp"
#include "game/input/LayeredCanvas.hpp"

namespace game {

class BackGroundController;
class StartMenu;
class LevelManager;
class Progress;
class TaskBar;

// A small window (its own layer) that Esc closes like its × does.
class ShellWindow : public LayeredCanvas {
public:
    // What Esc and × do; hiding the window when unset.
    std::function<void()> onClose;
    void Show() override;
    void UnShow() override;
    void Close();

protected:
    void OnDestroy() override;

private:
    EscapeHook escape_;
};

class VolumeControl : public eng::Component {
public:
    eng::Handle<eng::GameObject> popup;
    eng::Handle<eng::Slider> slider;
    eng::Handle<eng::Toggle> muteBox;
    eng::Handle<eng::Label> valueText;
    eng::Handle<eng::GameObject> mutedMark;  // the cross over the tray's speaker
    std::shared_ptr<Progress> progress;

    void Toggle();
    void Open();
    // Sets the players' loudness from the remembered volume and mute.
    void Apply();

protected:
    void Start() override;

private:
    void OnSlider(float value);
    void OnMute(bool on);
};

// 开始 answers the right button as it does the left (its Button takes the left).
class StartRightClick : public eng::Component, public eng::PointerClickHandler {
public:
    eng::Handle<StartMenu> start;
    void OnPointerClick(eng::PointerEventData& e) override;
};

class DesktopMenu : public eng::Component {
public:
    eng::Handle<eng::GameObject> popup;
    eng::Handle<eng::GameObject> iconArea;

    // Opens at the pointer on a right press on the wallpaper.
    void OnWallpaperPress(eng::PointerEventData& e);
    void Refresh();
};

class StartMenu : public eng::Component {
public:
    eng::Handle<eng::GameObject> menu;
    eng::Handle<eng::GameObject> levelList;
    eng::Handle<eng::GameObject> levelListItems;  // parent of the level entries
    eng::Handle<eng::Button> continueButton;
    eng::Handle<eng::Label> continueText;
    eng::Handle<ShellWindow> about;
    eng::Handle<ShellWindow> shutDownAsk;
    eng::Handle<eng::GameObject> shutDownScreen;
    eng::Handle<TaskBar> taskBar;
    eng::Handle<VolumeControl> volume;
    eng::Handle<LevelManager> levelManager;
    std::shared_ptr<Progress> progress;
    std::vector<int> levelIds;  // every level, in play order
    eng::SpritePtr itemSprite;

    // A click on 开始.
    void OnStartButton();
    void Open();
    void Close();
    void ShowLevelList();
    void Continue();
    void ChooseLevel(int id);
    void OpenSound();
    void OpenAbout();
    void AskShutDown();
    void ConfirmShutDown();

    // The levels reached so far, in play order (at least the first).
    std::vector<int> ReachedLevels() const;
    // The level 继续 loads: the furthest level reached that the list has.
    int ContinueLevel() const;

    struct Setup {
        const DesktopSprites* sprites = nullptr;
        TaskBar* taskBar = nullptr;
        std::shared_ptr<Progress> progress;
        std::vector<int> levelIds;
        std::string version;
        BackGroundController* wallpaper = nullptr;  // for the desktop's own menu
        eng::RectTransform* iconArea = nullptr;
    };
    // Builds everything listed at the top of this file.
    static StartMenu& Build(eng::World& world, const Setup& setup);
};

}  // namespace game
