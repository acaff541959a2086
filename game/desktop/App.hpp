#pragma once
// One desktop icon: reads the pointer on itself (clicks by button, long press), owns its launch
// event and its own compatibility settings record.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/desktop/AppData.hpp"
#include "game/desktop/PropertySetting.hpp"

namespace game {

class DesktopManager;

// A handler without arguments or result (icon launches, pet callbacks).
using BasicDelegate = eng::Delegate<>;

class App : public eng::Component,
            public eng::PointerDownHandler,
            public eng::PointerUpHandler,
            public eng::PointerClickHandler {
public:
    int appId = 0;
    eng::Handle<eng::Label> titleText;
    eng::Handle<eng::Image> iconImage;
    // This icon's own record; first values from the icon template. Levels may replace it.
    PropertySettingPtr proertySetting = std::make_shared<PropertySetting>();

    void Init(DesktopManager* desk, const AppData& data);
    // Plays "Open", then calls every launch handler in registration order.
    void OnLaunchInvoke();
    void LaunchAddListener(BasicDelegate delega);
    eng::Event<>& OnLaunchEvent() { return OnLaunchEvent_; }
    DesktopManager* GetDeskTopManager() const;
    // The title with every "<br>" and line feed removed.
    std::string GetTitleWithoutNewLine() const;
    // Leaves the desktop's list, then the icon is destroyed (end of frame).
    void DestroyThis();

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;

protected:
    void Update() override;
    // Hidden while held: the hold ends (the release would never reach it).
    void OnDisable() override;

private:
    eng::Handle<DesktopManager> deskManager;
    eng::Event<> OnLaunchEvent_;
    float holdTime = 0.f;
    bool isHold = false;
};

}  // namespace game
