#pragma once
// The desktop: creates and lists the icons, turns clicks into launches, the icon menu and the
// property dialog, and keeps pop-ups on screen (class-wide placement operations).

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Template.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/ApplicationSo.hpp"

namespace game {

class ClickMenu;
class Property;
class TaskBar;
class ExplorerManager;
class ChatManager;

class DesktopManager : public eng::Component {
public:
    eng::Handle<eng::RectTransform> DesktopIconsRectTrans;
    eng::Handle<ClickMenu> clickMenu;
    eng::Handle<Property> property;
    eng::Handle<TaskBar> taskBar;
    eng::Handle<ExplorerManager> explorerManager;  // scene references no operation reads
    eng::Handle<ChatManager> chatManager;
    float doubleClickTime = 0.5f;
    static glm::vec3 safetyEdge;  // (60, 48, 0)
    eng::Template ApplicationTemplate;
    std::shared_ptr<const ApplicationSo> appSo;
    std::vector<eng::Handle<App>> applications;

    App* CreateAnApplication(int id);
    App* CreateAnApplication(const AppData& data);
    App* IfNoExistAddApp(int id);
    void IfExistDeleteApp(App* app);
    void IfExistDeleteApp(int id);
    App* GetApplicationById(int id) const;
    void ClickCheck(App* clickTarget);
    void StopClickCheck();
    void ShowClickMenu(App* clickTarget);
    void CloseClickMenu();
    void LaunchTarget();
    void ShowProperty();
    void ShowProperty(App* appTarget);

    // Placement, in world coordinates against the main camera's view.
    static void FullyShowAdjust(eng::RectTransform& adjustRect, eng::RectTransform& moveRect);
    static void FullyShowAdjust(eng::RectTransform& rect) { FullyShowAdjust(rect, rect); }
    static void PartlyShowAdjust(eng::RectTransform& adjustRect, eng::RectTransform& moveRect);
    static void PartlyShowAdjust(eng::RectTransform& rect) { PartlyShowAdjust(rect, rect); }
    // A menu opened at the world point `at`: placed there and kept on the screen as above, and
    // while the screen is zoomed also wholly inside what the view shows, turned to the other
    // side of `at` where it would cross the view's edge (so that it does not come under the
    // finger), moved along where that does not fit either.
    static void OpenAt(eng::RectTransform& rect, glm::vec3 at);
    static glm::vec3 GetRectBottomLeftPosition(const eng::RectTransform& rectrans);
    static glm::vec3 GetRectBottomRightPosition(const eng::RectTransform& rectrans);
    static glm::vec3 GetRectTopLeftPosition(const eng::RectTransform& rectrans);
    static glm::vec3 GetRectTopRightPosition(const eng::RectTransform& rectrans);
    static glm::vec3 GetCentrePosition(const eng::RectTransform& rectrans);

protected:
    void Awake() override;
    void Update() override;

private:
    static void AdjustButtomLeft(eng::RectTransform& adjustRect, eng::RectTransform& moveRect);
    static void AdjustTopRight(eng::RectTransform& adjustRect, eng::RectTransform& moveRect);
    static void PartlyAdjustButtomLeft(eng::RectTransform& adjustRect,
                                       eng::RectTransform& moveRect);
    static void PartlyAdjustTopRight(eng::RectTransform& adjustRect, eng::RectTransform& moveRect);
    // Copies the icon template under the icon area and lists the icon.
    App* Install(const AppData& data);
    // The pointer's world position (depth 0) through the main camera.
    glm::vec3 PointerWorldPosition() const;

    eng::Handle<App> ClickMenuTarget;
    eng::Handle<App> NowClickTarget;
    int ClickCount = 0;
    double clickDeadline = 0.0;  // game time the click sequence ends at

private:
    std::vector<int> reportedUnknown_;  // ids asked for that the catalogue lacks
};

}  // namespace game
