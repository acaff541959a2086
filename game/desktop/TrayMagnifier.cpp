#include "game/desktop/TrayMagnifier.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/ScreenView.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/input/ViewFollower.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

TrayMagnifier& TrayMagnifier::Build(TaskBar& taskBar, const eng::SpritePtr& picture) {
    auto& go = chrome::Child(taskBar.gameObject(), "Magnifier");
    auto* rt = go.rectTransform();
    rt->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
    rt->SetPivot({1.f, 0.5f});
    rt->SetSizeDelta({40.f, 40.f});
    rt->SetAnchoredPosition({-216.f, -1.f});
    auto& image = chrome::Fill(go, picture, chrome::kLight);
    auto& magnifier = go.AddComponent<TrayMagnifier>();
    magnifier.image = &image;
    return magnifier;
}

void TrayMagnifier::OnPointerClick(eng::PointerEventData&) {
    if (auto* follower = ViewFollower::Instance()) follower->Toggle();
}

void TrayMagnifier::Update() {
    // Dimmed while the view is zoomed: the next tap shows all of it.
    auto* view = eng::ScreenView::Of(world());
    if (auto* img = image.get())
        img->color = view && view->targetZoom() > 1.001f ? glm::vec4(0.65f, 0.65f, 0.65f, 1.f)
                                                         : glm::vec4(1.f);
}

}  // namespace game
