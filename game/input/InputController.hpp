#pragma once
// The click router. On every press of the primary pointer it hides the registered pop-ups that
// the press missed, then brings the pressed window to the top. It also keeps the windows' UI
// layers in a list, bottom first, whose positions are their sort orders (0, 1, 2, ...).

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

class DesktopManager;

class InputController : public eng::Component {
public:
    // A scene reference no operation reads.
    eng::Handle<game::DesktopManager> DesktopManager;
    // Registered pop-ups, no duplicates.
    std::vector<eng::Handle<eng::Transform>> HideNoClickTransforms;
    // The windows' layers, bottom first; the position is the sort order.
    std::vector<eng::Handle<eng::Canvas>> LayeredCanvases;

    static InputController* Instance();

    void AddHideNoClickTransform(eng::Transform* transform);
    void DeleteHideNoClickTransform(eng::Transform* transform);
    void AddLayedCanvas(eng::Canvas* canvas);
    void DeleteLayedCanvas(eng::Canvas* canvas);
    void TopTargetCanvas(eng::Canvas* canvas);
    void TopTargetCanvas(int index);
    void ReOrderLayeredCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClickPress();
    std::vector<eng::Transform*> GetAllParentsOfResult0(
        const std::vector<eng::RaycastResult>& results);
    void HideNoClickObjects(const std::vector<eng::Transform*>& parentsList);
    void TopClickedCanvas(const std::vector<eng::Transform*>& parentsList);
    void Compact();

    eng::EventSystem* ClickAction() const;
    bool registered_ = false;
};

}  // namespace game
