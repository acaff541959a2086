#include "game/levels/Level1Template.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/assistant/Warn.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/FlowLayout.hpp"
#include "game/input/WorldSpaceCanvasScaler.hpp"
#include "game/levels/Level1.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

eng::Template Level1Template::Build(const Level1Data& data, const LevelArt& art) {
    return eng::Template(
        "Level1",
        [data, art](eng::GameObject& root) {
            eng::World& world = root.world();
            auto& layerObject = world.CreateUIObject("LevelCanvas", &root);
            auto* lrt = layerObject.rectTransform();
            lrt->SetSizeDelta({DesktopLayout::kViewWidth, DesktopLayout::kViewHeight});
            lrt->SetLocalPosition(
                {DesktopLayout::kViewWidth * 0.5f, DesktopLayout::kViewHeight * 0.5f, 0.f});
            auto& layer = layerObject.AddComponent<eng::Canvas>();
            layer.SetSortingOrder(kLevelOrder);
            layerObject.AddComponent<WorldSpaceCanvasScaler>();

            auto& black = Child(layerObject, "BlackScreen");
            black.rectTransform()->StretchToParent();
            auto& blackImage = Fill(black, nullptr, kBlack);

            // An old game's 4:3 picture, filling the height of the wide screen.
            auto& success = Child(layerObject, "SuccessImage");
            auto* srt = success.rectTransform();
            srt->SetSizeDelta({DesktopLayout::kViewHeight * 4.f / 3.f, DesktopLayout::kViewHeight});
            auto& successImage = Fill(success, data.successSprite, kTeal, false);
            successImage.preserveAspect = true;

            // On the black screen the box's shadow is a pale glow; a click beside the box makes
            // it flash.
            Warn& warn =
                AssistantLayout::BuildWarnDialog(layerObject, art.assistant, art.chrome,
                                                 WarnShadow{true, 0.45f, {0.85f, 0.85f, 0.85f}});
            CompletePlate& plate = BuildCompletePlate(layerObject);

            auto& level = root.AddComponent<Level1>();
            level.levelId = 1;
            level.canvas = &layer;
            level.ApplistId = data.ApplistId;
            level.completePlate = &plate;
            level.contentIcons = data.contentIcons;
            level.blackScreen = &blackImage;
            level.successImage = &successImage;
            level.GrayColor = data.GrayColor;
            level.warnSo = data.warnSo;
            level.warn = &warn;
            level.CorrectSetting = data.CorrectSetting;
        },
        false);
}

}  // namespace game
