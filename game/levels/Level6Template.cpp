/*
 * Builds the object tree of level 6 in code and wires it to a Level6 component. The callback
 * creates the launch overlay from back to front, adds the completion panel beside it, and last
 * adds the level, whose fields receive the created parts. The helpers at the top make one cut
 * scene panel and the system error box. What shows at which moment is decided by Level6, which
 * hides the parts in Reset and brings them up from its routines.
 */
#include "game/levels/Level6Template.hpp"

#include <string>
#include <vector>

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/FlowLayout.hpp"
#include "game/input/WorldSpaceCanvasScaler.hpp"
#include "game/levels/Level6.hpp"
#include "game/levels/LevelLayout.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

constexpr float kViewH = DesktopLayout::kViewHeight;
// The cut scene's pictures: 4:3, leaving room for a line of story under them.
constexpr glm::vec2 kPanelPicture{1120.f, 840.f};
constexpr glm::vec2 kErrorBox{720.f, 290.f};

const glm::vec4 kCaption{0.86f, 0.88f, 0.95f, 1.f};
const glm::vec4 kRebootText{0.75f, 0.75f, 0.75f, 1.f};

// A rect of `size` whose centre sits `offset` from the middle of its parent.
void Centre(eng::GameObject& go, glm::vec2 size, glm::vec2 offset = {0.f, 0.f}) {
    // Anchors and pivot all sit in the middle, so the size delta is the rect's full size and the
    // position is measured from centre to centre.
    auto* rt = go.rectTransform();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
}

// One panel of the cut scene, hidden.
eng::FadeGroup& Panel(eng::GameObject& black, size_t index, const Level6Data::Panel& data) {
    auto& panel = Child(black, "Panel" + std::to_string(index));
    panel.rectTransform()->StretchToParent();
    auto& group = panel.AddComponent<eng::FadeGroup>();
    group.alpha = 0.f;
    // The same state as Level6::Reset gives the panels; ShowBlackScreen switches one on when its
    // turn comes.
    group.blocksRaycasts = group.interactable = false;

    auto& picture = Child(panel, "Picture");
    // Raised by 70 to make room below: at 840 high the picture reaches from -350 to 490 around the
    // middle of the screen.
    Centre(picture, kPanelPicture, {0.f, 70.f});
    Fill(picture, data.picture, kNavy).preserveAspect = true;

    auto& caption = Child(panel, "Caption");
    // The centre comes to 70 - 420 - 60 = -410. With a height of 90 the line's top edge is at
    // -365, 15 units under the picture.
    Centre(caption, {kPanelPicture.x, 90.f}, {0.f, 70.f - kPanelPicture.y * 0.5f - 60.f});
    auto& line = Text(caption, data.caption, 34.f, kCaption, eng::TextAlignH::Center);
    line.wordWrap = false;
    return group;
}

// The era's system error box: a window with an icon, the message, the count and a button
// face. The button sits on the box itself: a click anywhere on it counts.
eng::GameObject& SystemError(eng::GameObject& overlay, const Level6Data& data, const LevelArt& art,
                             eng::Label*& percentOut) {
    const float w = kErrorBox.x, h = kErrorBox.y;
    auto& box = Child(overlay, "SystemError");
    Centre(box, kErrorBox, {0.f, 40.f});
    FrameWindow(box, w, "暗夜刺客.exe - 系统错误", art.chrome.panel, art.chrome.titleBar,
                data.errorIcon);

    auto& icon = Child(box, "Icon");
    Place(icon, 28.f, 60.f, 64.f, 64.f);
    Fill(icon, data.errorIcon, kClear, false).preserveAspect = true;
    auto& message = Child(box, "Message");
    // Starts 20 units right of the icon, which ends at 92, and is 720 - 140 = 580 wide. It ends at
    // 692, which leaves the icon's margin of 28 on the right too.
    Place(message, 112.f, 54.f, w - 140.f, 110.f);
    Text(message, data.errorText, 19.f, kBlack, eng::TextAlignH::Left, eng::TextAlignV::Top)
        .lineSpacing = 1.2f;

    auto& progress = Child(box, "Progress");
    Place(progress, 112.f, 176.f, 260.f, 30.f);
    Text(progress, "正在收集错误信息：", 18.f, kBlack).wordWrap = false;
    auto& percent = Child(box, "Percent");
    // Starts inside the 260 wide rect of the progress text. That text is nine full-width
    // characters at size 18, about 162 units, so it ends near 274, just before the count.
    Place(percent, 282.f, 176.f, 100.f, 30.f);
    auto& percentLabel = Text(percent, "0%", 18.f, kNavy);
    percentLabel.wordWrap = false;
    // The box is the return value, so the label that Level6 counts up in goes out through the
    // reference.
    percentOut = &percentLabel;

    auto& face = Child(box, "ButtonFace");
    // Spans 552 to 692 across and 228 to 268 down in the 720 by 290 box, so its right edge lines
    // up with the message's.
    Place(face, w - 168.f, h - 62.f, 140.f, 40.f);
    auto& faceImage = Fill(face, art.chrome.button, kGrey);
    Bevel(face, true, art.chrome.button);
    auto& caption = Child(face, "Text");
    Inset(caption, 0.f, 0.f, 0.f, 0.f);
    Text(caption, "重新启动", kTextSize + 2.f, kBlack, eng::TextAlignH::Center);

    auto& button = box.AddComponent<eng::Button>();
    // The button's states show on the drawn face, although the button itself belongs to the whole
    // box. Its click handler is not set here: Level6 passes StartReboot to CountToHundred.
    button.SetTargetGraphic(&faceImage);
    return box;
}

}  // namespace

eng::Template Level6Template::Build(const Level6Data& data, const LevelArt& art) {
    // data and art are copied into the callback, so it can run after Build has returned.
    return eng::Template(
        "Level6",
        [data, art](eng::GameObject& root) {
            eng::Canvas& layer = LevelLayout::Layer(root, "LevelCanvas", kLevelOrder);
            eng::GameObject& layerObject = layer.gameObject();

            auto& overlay = Child(layerObject, "Overlay");
            overlay.rectTransform()->StretchToParent();
            // This one group fades everything under the overlay together; Level6::Reboot uses it
            // to uncover the desktop, and Reset sets it back to 1.
            auto& whole = overlay.AddComponent<eng::FadeGroup>();

            auto& black = Child(overlay, "BlackScreen");
            black.rectTransform()->StretchToParent();
            Fill(black, nullptr, kBlack);
            auto& blackButton = black.AddComponent<eng::Button>();
            blackButton.SetTargetGraphic(nullptr);  // stays black under the pointer

            std::vector<eng::Handle<eng::FadeGroup>> panels;
            // The vector keeps the order of the data, which is the order ShowBlackScreen plays.
            // With no panels it stays empty and that loop is skipped.
            for (size_t i = 0; i < data.panels.size(); ++i)
                panels.emplace_back(&Panel(black, i, data.panels[i]));

            auto& success = Child(overlay, "SuccessImage");
            // As high as the view and 4/3 of that in width, so a 4:3 picture fills the rect.
            Centre(success, {kViewH * 4.f / 3.f, kViewH});
            auto& successImage = Fill(success, data.successSprite, kTeal, false);
            successImage.preserveAspect = true;

            eng::Label* percent = nullptr;
            // Has to run before the level is wired below, since it is what sets percent.
            eng::GameObject& error = SystemError(overlay, data, art, percent);

            auto& reboot = Child(overlay, "RebootScreen");
            reboot.rectTransform()->StretchToParent();
            Fill(reboot, nullptr, kBlack);
            // Left as created here, like the success picture and the error box: Level6::Reset,
            // called from Awake, hides all three.
            auto& rebootGroup = reboot.AddComponent<eng::FadeGroup>();
            auto& icon = Child(reboot, "Icon");
            Centre(icon, {160.f, 160.f}, {0.f, 60.f});
            Fill(icon, data.rebootIcon, kWhite, false).preserveAspect = true;
            // A sibling of the icon and not its child, so the line stays still while the icon
            // turns.
            auto& rebootText = Child(reboot, "Text");
            Centre(rebootText, {800.f, 50.f}, {0.f, -80.f});
            Text(rebootText, data.rebootText, 28.f, kRebootText, eng::TextAlignH::Center).wordWrap =
                false;

            // Hangs on the layer and not on the overlay, so WholeFadeGroup does not affect it.
            CompletePlate& plate = BuildCompletePlate(layerObject);

            // Level6::Awake adds its click listeners through completePlate and BlackScreenButton
            // and skips a handle that is empty, so these fields must be filled before it runs.
            auto& level = root.AddComponent<Level6>();
            level.levelId = 6;
            // Reset disables this canvas and ShowBlackScreen enables it, which shows or hides the
            // overlay and the completion panel at once.
            level.canvas = &layer;
            level.ApplistId = data.ApplistId;
            level.completePlate = &plate;
            level.contentIcons = data.contentIcons;
            level.WholeFadeGroup = &whole;
            level.successImage = &successImage;
            level.panelFadeGroups = std::move(panels);
            level.systemError = &error;
            level.CompletePercentText = percent;
            level.RebootFadeGroup = &rebootGroup;
            level.rebootIconTrans = icon.rectTransform();
            level.BlackScreenButton = &blackButton;
        },
        false);
}

}  // namespace game
