#include "game/levels/Level2Template.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CameraViewLayer.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/assistant/Warn.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/FlowLayout.hpp"
#include "game/levels/Level2.hpp"
#include "game/levels/LevelLayout.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

eng::Template Level2Template::Build(const Level2Data& data, const LevelArt& art) {
    return eng::Template(
        "Level2",
        [data, art](eng::GameObject& root) {
            eng::Canvas& launch = LevelLayout::Layer(root, "LaunchCanvas", kLaunchOrder);
            eng::GameObject& launchObject = launch.gameObject();
            launchObject.AddComponent<eng::CameraViewLayer>();

            auto& blocker = Child(launchObject, "Blocker");
            blocker.rectTransform()->StretchToParent();
            Fill(blocker, nullptr, kClear);

            auto& title = Child(launchObject, "GameImage");
            title.rectTransform()->StretchToParent();
            auto& gameImage = Fill(title, data.gameSprite, kBlack, false);

            auto& black = Child(launchObject, "BlackScreen");
            black.rectTransform()->StretchToParent();
            auto& blackImage = Fill(black, nullptr, kBlack);

            // The box casts its shadow here; a click beside it makes the shadow flash.
            Warn& warn = AssistantLayout::BuildWarnDialog(launchObject, art.assistant, art.chrome,
                                                          WarnShadow{true, 0.5f});

            eng::Canvas& layer = LevelLayout::Layer(root, "LevelCanvas", kLevelOrder);
            eng::GameObject& layerObject = layer.gameObject();
            // An old game's 4:3 picture, filling the height of the wide screen.
            auto& success = Child(layerObject, "SuccessImage");
            success.rectTransform()->SetSizeDelta(
                {DesktopLayout::kViewHeight * 4.f / 3.f, DesktopLayout::kViewHeight});
            auto& successImage = Fill(success, data.successSprite, kTeal, false);
            successImage.preserveAspect = true;
            CompletePlate& plate = BuildCompletePlate(layerObject);

            auto& level = root.AddComponent<Level2>();
            level.levelId = 2;
            level.canvas = &layer;
            level.ApplistId = data.ApplistId;
            level.completePlate = &plate;
            level.contentIcons = data.contentIcons;
            level.BlackScreenImage = &blackImage;
            level.gameImage = &gameImage;
            level.successImage = &successImage;
            level.blackBackGroundCanvas = &launch;
            level.warnSo = data.warnSo;
            level.warn = &warn;
            // Each copy of the level has its own record, which its game's icon will share.
            level.startSetting = std::make_shared<PropertySetting>(data.startSetting);
            level.CorrectSetting = data.CorrectSetting;
        },
        false);
}

}  // namespace game
